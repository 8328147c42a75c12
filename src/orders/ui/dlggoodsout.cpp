#include "orders/ui/dlggoodsout.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

TDlgGoodsOut::TDlgGoodsOut(QWidget* AParent)
    : TDlgOutQty(u"销售商品"_s, u"销售"_s, u"商品名称"_s, u"销售数量"_s, AParent), EditGoodsName(NameEdit()) {
    setObjectName(u"DlgGoodsOut"_s);
    // Not while typing: "0" is on its way to "0.5".
    connect(EditOutQty, &QLineEdit::editingFinished, this, &TDlgGoodsOut::CorrectQty);
}

void TDlgGoodsOut::BindGoods(const TDataSet& ADataSet) {
    Bind(ADataSet, u"GoodsName"_s, u"OutPrice"_s);
}

void TDlgGoodsOut::btnOKClick() {
    CorrectQty();
    TDlgOutQty::btnOKClick();
}

void TDlgGoodsOut::CorrectQty() {
    const TTypedNumber qty = ReadQty();
    const bool emptied = EditOutQty->text().trimmed().isEmpty();
    // Other text the rule refuses is left for OK to explain.
    const bool notAboveZero = qty.Accepted() && qty.Value <= 0;
    if (!emptied && !notAboveZero) return;
    EditOutQty->setText(u"1"_s);
    EditOutQty->selectAll();
    EditOutQty->setFocus();
}
