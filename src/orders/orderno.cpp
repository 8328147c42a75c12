#include "orders/orderno.h"

#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

QString TOrderNo::GetOrderNo_ByID(int AOrderID) {
    return QString::number(AOrderID).rightJustified(6, u'0');
}

QString TOrderNo::GetOrderNo_ByDataSet(const TDataSet& ADataSet) {
    return GetOrderNo_ByID(ADataSet.FieldByName(u"OrderID"_s)->AsInteger());
}

bool TOrderNo::OrderID_To_OrderNo_DataSet(TDataSet& ADataSet) {
    ADataSet.FieldByName(u"Calc_OrderNo"_s)->SetValue(GetOrderNo_ByDataSet(ADataSet));
    return true;
}
