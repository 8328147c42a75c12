#include "orders/ordereditor.h"

#include <QStringList>
#include <functional>
#include <limits>

#include "core/clock.h"
#include "core/format.h"
#include "core/money.h"
#include "data/anydb.h"
#include "data/dataset/datasetutils.h"
#include "model/goods.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

namespace {

const QString OrderTable = u"T_ORDER"_s;
const QString OrderKey = u"ORDERID"_s;
const QString LineKey = u"OUTID"_s;
const QString CalcOutMoney = u"Calc_OutMoney"_s;

// Every column of t_Order.
const QStringList OrderColumns =
    u"ACCEPTMONEY BACKMONEY BILL CARDNO CASHDATETIME CASHIERNAME CUTTEDTOTALMONEY DISCOUNTEDGOODSMONEY "
    u"DISCOUNTEDSERVICEMONEY DISCOUNTEDTOTALMONEY MEMBERID MEMBERNAME ORDERID ORIGINALGOODSMONEY "
    u"ORIGINALSERVICEMONEY ORIGINALTOTALMONEY PAYBYCASH0 PAYBYCASH1 PAYBYMEMBERCARD POINT SMALLCHANGE"_s
        .split(u' ');

// Neither written back by a change nor compared against: the receipt, which only the checkout writes (and
// with it the cash time, which is compared), and a line's time, which does not survive the trip through a
// floating-point day exactly enough to be compared.
const QStringList UnguardedColumns{u"BILL"_s, u"OUTDATETIME"_s};

// What tells service lines and goods lines apart.
struct TLineKind {
    QString Table;
    QString NameField;   // in the lines and in the catalogue
    QString PriceField;  // the catalogue's price
};

const TLineKind ServiceLines{u"T_SERVICE_OUT"_s, u"SERVICENAME"_s, u"ServicePrice"_s};
const TLineKind GoodsLines{u"T_Goods_OUT"_s, u"GOODSNAME"_s, u"OutPrice"_s};

QStringList LineColumns(const TLineKind& AKind) {
    return {u"CASHIERNAME"_s,      u"DISCOUNTEDOUTPRICE"_s, u"ORDERID"_s,
            u"ORIGINALOUTPRICE"_s, u"OUTDATETIME"_s,        u"OUTID"_s,
            u"OUTQTY"_s,           AKind.NameField,         u"WAITERNAME"_s};
}

QStringList Placeholders(const QStringList& AColumns) {
    QStringList result;
    for (const QString& column : AColumns) result << u":"_s + column;
    return result;
}

void SetStatements(TLiveDataSet& ADataSet, const QString& ATable, const QStringList& AColumns,
                   const QString& AKey) {
    ADataSet.CachedUpdates = true;
    ADataSet.InsertSQL = u"insert into %1 (%2) values (%3)"_s.arg(ATable, AColumns.join(u", "_s),
                                                                  Placeholders(AColumns).join(u", "_s));
    // Another till may have changed the row since it was read (checked the order out, given a line another
    // technician): then the row no longer matches and the save is refused, instead of writing this till's
    // old copy back over it.
    QStringList assignments;
    QStringList guards{u"%1=:OLD_%1"_s.arg(AKey)};
    for (const QString& column : AColumns) {
        if (column == AKey || UnguardedColumns.contains(column)) continue;
        assignments << column + u"=:"_s + column;
        guards << u"%1 is not distinct from :OLD_%1"_s.arg(column);
    }
    const QString where = guards.join(u" and "_s);
    ADataSet.ModifySQL = u"update %1 set %2 where %3"_s.arg(ATable, assignments.join(u", "_s), where);
    ADataSet.DeleteSQL = u"delete from %1 where %2"_s.arg(ATable, where);
}

// Prices of the catalogue by name; null when the catalogue has no such item.
using TPriceOf = std::function<QVariant(const QString&)>;

void BringPricesUpToDate(TDataSet& ALines, const QString& ANameField, const TPriceOf& APriceOf) {
    for (ALines.First(); !ALines.Eof(); ALines.Next()) {
        const QVariant price = APriceOf(ALines.FieldByName(ANameField)->AsString());
        if (price.isNull()) continue;
        TField* stored = ALines.FieldByName(u"OriginalOutPrice"_s);
        const double catalogued = RoundMoney(price.toDouble());
        if (stored->AsFloat() == catalogued) continue;
        stored->SetValue(catalogued);
        ALines.Post();
    }
    ALines.First();
}

// Written so that NaN fails as well: it compares false with anything.
bool IsStorableQty(double AQty) {
    return AQty > 0 && AQty <= TOrderEditor::MaxOutQty;
}

bool AddLine(TDataSet& ALines, const TLineKind& AKind, const TDataSet& ACatalogue, double AQty,
             const QString& ACashierName, TDateTime AOutDateTime) {
    if (!IsStorableQty(AQty) || ACatalogue.IsEmpty()) return false;
    // A price an older catalogue holds beyond the fen is sold at the fen.
    const double price = RoundMoney(ACatalogue.FieldByName(AKind.PriceField)->AsFloat());
    ALines.Append();
    ALines.FieldByName(u"OutID"_s)->SetValue(TOrderEditor::TemporaryOutID());
    ALines.FieldByName(u"OrderID"_s)->SetValue(0);
    ALines.FieldByName(AKind.NameField)->SetValue(ACatalogue.FieldByName(AKind.NameField)->AsString());
    ALines.FieldByName(u"ORIGINALOUTPRICE"_s)->SetValue(price);
    ALines.FieldByName(u"DISCOUNTEDOUTPRICE"_s)->SetValue(price);
    ALines.FieldByName(u"OutQty"_s)->SetValue(AQty);
    ALines.FieldByName(u"OutDateTime"_s)->SetValue(VarFromDateTime(AOutDateTime));
    ALines.FieldByName(u"CashierName"_s)->SetValue(ACashierName);
    return ALines.Post();
}

// Opening fetches the data fields; the amount is added after them.
void AddOutMoneyField(TDataSet& ALines) {
    if (ALines.FindField(CalcOutMoney)) return;
    ALines.AddField(CalcOutMoney, TFieldType::ftFloat, 0, TFieldKind::fkCalculated);
    ALines.SetOnCalcFields([](TDataSet& ADataSet) {
        SetProductField(ADataSet, CalcOutMoney, u"ORIGINALOUTPRICE"_s, u"OutQty"_s);
    });
}

}  // namespace

TTypedNumber TOrderEditor::ReadOutQty(const QString& AText, const QString& ABoxName) {
    const TTypedNumber qty = ReadTypedAmount(AText, ABoxName, MaxOutQty);
    if (qty.Accepted() && qty.Value == 0) return {0, Format(u"“%s”必须大于0！"_s, {ABoxName})};
    return qty;
}

TOrderEditor::TOrderEditor(TAnyDB& ADB) : FDB(ADB) {
    SetStatements(DataSetOrder, OrderTable, OrderColumns, OrderKey);
    SetStatements(DataSetServiceOut, ServiceLines.Table, LineColumns(ServiceLines), LineKey);
    SetStatements(DataSetGoodsOut, GoodsLines.Table, LineColumns(GoodsLines), LineKey);
}

bool TOrderEditor::Open(int AOrderID, const TServiceList& AServices, const TGoodsList& AGoods) {
    FIsNew = AOrderID == 0;
    const QString where = FIsNew ? u"where 1=2"_s : u"where OrderID=:OrderID"_s;
    if (!OpenDataSet(DataSetOrder, u"select * from t_Order "_s + where, AOrderID) ||
        !OpenDataSet(DataSetServiceOut, u"select * from t_Service_Out "_s + where, AOrderID) ||
        !OpenDataSet(DataSetGoodsOut, u"select * from t_Goods_Out "_s + where, AOrderID))
        return false;
    AddOutMoneyField(DataSetServiceOut);
    AddOutMoneyField(DataSetGoodsOut);
    if (FIsNew) {
        DataSetOrder.Append();
        return DataSetOrder.Post();
    }
    BringPricesUpToDate(DataSetServiceOut, ServiceLines.NameField, [&AServices](const QString& AName) {
        const TService* service = AServices.FindServiceByName(AName);
        return service ? QVariant(service->ServicePrice) : QVariant();
    });
    BringPricesUpToDate(DataSetGoodsOut, GoodsLines.NameField, [&AGoods](const QString& AName) {
        const TGoods* goods = AGoods.FindGoodsByName(AName);
        return goods ? QVariant(goods->OutPrice) : QVariant();
    });
    return true;
}

bool TOrderEditor::OpenDataSet(TLiveDataSet& ADataSet, const QString& ASQL, int AOrderID) {
    FDB.ClearParamsAndSqlText();
    FDB.AddSqlText(ASQL);
    if (!FIsNew) FDB.AddInParam(u"OrderID"_s, AOrderID);
    return FDB.OpenLiveDataSet(ADataSet);
}

bool TOrderEditor::IsEmptyNewOrder() const {
    return FIsNew && DataSetServiceOut.IsEmpty() && DataSetGoodsOut.IsEmpty();
}

int TOrderEditor::OrderID() const {
    const TField* field = DataSetOrder.FindField(OrderKey);
    return field ? field->AsInteger() : 0;
}

bool TOrderEditor::AddServiceLine(const TDataSet& AService, double AQty, const QString& ACashierName,
                                  TDateTime AOutDateTime) {
    return AddLine(DataSetServiceOut, ServiceLines, AService, AQty, ACashierName, AOutDateTime);
}

bool TOrderEditor::AddGoodsLine(const TDataSet& AGoods, double AQty, const QString& ACashierName,
                                TDateTime AOutDateTime) {
    return AddLine(DataSetGoodsOut, GoodsLines, AGoods, AQty, ACashierName, AOutDateTime);
}

bool TOrderEditor::RemoveLine(TDataSet& ALines) {
    return !ALines.IsEmpty() && ALines.Delete();
}

void TOrderEditor::SetWaiterName(TDataSet& ALines, const QString& AWaiterName) {
    ALines.Edit();
    ALines.FieldByName(u"WaiterName"_s)->SetValue(AWaiterName);
    ALines.Post();
}

QString TOrderEditor::SumText(TDataSet& ALines) {
    double money = 0;
    double qty = 0;
    SumQtyAndMoney(ALines, u"OutQty"_s, u"OriginalOutPrice"_s, money, qty);
    return Format(u"合计          数量：%g      金额：%.2f"_s, {qty, money});
}

int TOrderEditor::TemporaryOutID() {
    const int ticks = int(TClock::GetTickCount() & 0x7FFFFFFF);
    return ticks > 0 ? -ticks : -1;
}

bool TOrderEditor::Save() {
    FSaveError.clear();
    if (WriteAll() && FDB.CommitTrans()) {
        CommitAll();
        return true;
    }
    // A statement that changed no row (a line already gone elsewhere) fails without an error of the database.
    if (FSaveError.isEmpty())
        FSaveError = FDB.LastError().isEmpty() ? u"这张单子刚被另一台电脑修改过，请刷新后再试。"_s
                                               : FDB.LastErrorExplained();
    FDB.RollbackTrans();
    return false;
}

bool TOrderEditor::WriteAll() {
    DataSetOrder.Edit();
    // Taken again on every attempt: a failed attempt may have seen keys that others have used since.
    if (FIsNew) {
        const int orderID = FDB.GetNextKeyID(u"t_Order"_s, u"OrderID"_s);
        if (orderID == 0) return false;
        DataSetOrder.FieldByName(OrderKey)->SetValue(orderID);
    }
    if (!NumberNewLines(DataSetServiceOut, u"t_Service_Out"_s)) return false;
    if (!DataSetOrder.ApplyUpdates() || !DataSetServiceOut.ApplyUpdates()) return false;
    return NumberNewLines(DataSetGoodsOut, u"t_Goods_Out"_s) && DataSetGoodsOut.ApplyUpdates();
}

bool TOrderEditor::NumberNewLines(TLiveDataSet& ALines, const QString& ATableName) {
    const int firstKey = FDB.GetNextKeyID(ATableName, u"OutID"_s);
    if (firstKey == 0) return false;
    qint64 nextKey = firstKey;
    const int current = ALines.RecNo();
    for (ALines.First(); !ALines.Eof(); ALines.Next()) {
        // A line numbered by a failed attempt is still unsaved, so it counts as new as well.
        if (ALines.RowStatus(ALines.RecNo()) != TUpdateStatus::usInserted) continue;
        if (nextKey > std::numeric_limits<int>::max()) {
            FSaveError = ATableName + u"的编号已经用到最大值，不能再新增记录。"_s;
            return false;
        }
        ALines.Edit();
        ALines.FieldByName(LineKey)->SetValue(int(nextKey++));
        ALines.FieldByName(OrderKey)->SetValue(OrderID());
        ALines.Post();
    }
    ALines.SetRecNo(current);
    return true;
}

void TOrderEditor::CommitAll() {
    DataSetOrder.CommitUpdates();
    DataSetServiceOut.CommitUpdates();
    DataSetGoodsOut.CommitUpdates();
    FIsNew = false;
}
