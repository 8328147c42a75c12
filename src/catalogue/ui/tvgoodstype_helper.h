#pragma once

#include "catalogue/ui/tvtype_helper.h"

class TAnyDB;
class TDataSet;
class TGoodsList;

// The goods-type tree beside a goods list: the goods editor and the order dialog narrow their goods
// to the selected type with it.
class TtvGoodsType_Helper : public TtvType_Helper {
public:
    explicit TtvGoodsType_Helper(QTreeWidget* ATreeView);

    void BuildTree_ByGoodsList(const TGoodsList& AGoodsList);
    // The node that lists goods of type AText (no type, "其它" and "其他" all mean "其它"); nullptr when
    // none.
    QTreeWidgetItem* FindByGoodsType(const QString& AText) const;
    // Re-reads ADataSet with the goods of the selected node, staying on the current goods item if it is
    // among them; false when the database refused.
    bool OpenDataSetByGoodsType(TAnyDB& ADB, TDataSet& ADataSet);
};
