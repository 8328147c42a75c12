/*
 * Formats order IDs as zero-padded numbers and attaches them to datasets as a calculated field
 * filled row by row.
 */
#include "orders/orderno.h"

#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

QString TOrderNo::GetOrderNo_ByID(int AOrderID) {
    // rightJustified pads with zeros to six characters and never truncates, so 1234567 keeps all
    // seven digits.
    return QString::number(AOrderID).rightJustified(6, u'0');
}

QString TOrderNo::GetOrderNo_ByDataSet(const TDataSet& ADataSet) {
    return GetOrderNo_ByID(ADataSet.FieldByName(u"OrderID"_s)->AsInteger());
}

bool TOrderNo::OrderID_To_OrderNo_DataSet(TDataSet& ADataSet) {
    ADataSet.FieldByName(u"Calc_OrderNo"_s)->SetValue(GetOrderNo_ByDataSet(ADataSet));
    return true;
}

void TOrderNo::AddOrderNoField(TDataSet& ADataSet) {
    // Returning here keeps a second call from adding the field twice or setting the row function
    // again.
    if (ADataSet.FindField(u"Calc_OrderNo"_s)) return;
    const TField* orderID = ADataSet.FieldByName(u"OrderID"_s);
    TField* orderNo =
        ADataSet.AddField(u"Calc_OrderNo"_s, TFieldType::ftString, 10, TFieldKind::fkCalculated);
    // The fields found once: the function runs for every row.
    ADataSet.SetOnCalcFields(
        [orderID, orderNo](TDataSet&) { orderNo->SetValue(GetOrderNo_ByID(orderID->AsInteger())); });
}
