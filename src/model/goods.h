#pragma once

#include <QString>
#include <QStringList>

#include "data/entityinfolist.h"
#include "model/entities.h"

// Goods of the catalogue.
class TGoods : public TEntity_Goods {
    ENTITY_CLASS_INFO(TGoods, TEntity_Goods)
};

// The goods catalogue, ordered by category and name.
class TGoodsList : public TMyEntityInfoList<TGoods> {
public:
    void LoadFromDB(TAnyDB& ADB);
    // Order lines name their goods; the first whose name matches in any letter case, nullptr when none.
    TGoods* FindGoodsByName(const QString& AName) const;
    // The distinct non-empty categories in catalogue order.
    QStringList PickGoodsTypeList() const;
};

// The goods of the catalogue, loaded at every refresh of the main window.
extern TGoodsList* GoodsList;
