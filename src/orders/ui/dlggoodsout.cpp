/*
 * Sets up the shared quantity dialog with goods-sale captions and binds it to a goods row's
 * GoodsName and OutPrice fields.
 */
#include "orders/ui/dlggoodsout.h"

using namespace Qt::StringLiterals;

TDlgGoodsOut::TDlgGoodsOut(QWidget* AParent)
    : TDlgOutQty(u"销售商品"_s, u"销售"_s, u"商品名称"_s, u"销售数量"_s, AParent), EditGoodsName(NameEdit()) {
    setObjectName(u"DlgGoodsOut"_s);
}

void TDlgGoodsOut::BindGoods(const TDataSet& ADataSet) {
    Bind(ADataSet, u"GoodsName"_s, u"OutPrice"_s);
}
