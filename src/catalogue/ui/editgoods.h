#pragma once

#include <memory>

#include "catalogue/ui/editcatalogueitems.h"

class TtvGoodsType_Helper;

// The goods the salon sells with their type, unit, price and the seller's commission, narrowed by the
// goods-type tree.
class TEditGoods : public TEditCatalogueItems {
    Q_OBJECT
public:
    explicit TEditGoods(QWidget* AParent = nullptr);
    ~TEditGoods() override;

protected:
    void OpenByType() override;
    bool StoreEntries() override;
    TtvType_Helper& TypeHelper() override;

private:
    std::unique_ptr<TtvGoodsType_Helper> FGoodsTypeHelper;
};
