/*
 * Lists the orders paid on one day for reprinting, and fetches a single order's receipt only when
 * it is asked for. This keeps the long receipt texts out of the list query.
 */
#include "checkout/paidorders.h"

#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "orders/orderno.h"
#include "reports/reportperiod.h"

using namespace Qt::StringLiterals;

namespace {

// The receipt text stays in the database until one is asked for.
const QString PaidOrdersSql =
    u"select OrderID, CashDateTime, CardNo, MemberName, DiscountedTotalMoney, PayByMemberCard, PayByCash1,"
    " CashierName from t_Order where CashDateTime >= :ABegin and CashDateTime < :AEnd"
    " order by CashDateTime desc, OrderID desc"_s;

}  // namespace

bool TPaidOrders::Open(TAnyDB& ADB, TDataSet& AOrders, QDate ADay) {
    // The period built from the one day supplies the values bound to :ABegin and :AEnd.
    TReportPeriod{ADay, ADay}.Prepare(ADB, PaidOrdersSql);
    if (!ADB.DoOpen_DataSet(AOrders)) return false;
    // The computed order-number field is added after the open, and the cursor is then put back on
    // the first row.
    TOrderNo::AddOrderNoField(AOrders);
    AOrders.First();
    return true;
}

QString TPaidOrders::StoredBill(TAnyDB& ADB, int AOrderID) {
    const auto rows = ADB.DoSelect_DataSet(u"select Bill from t_Order"_s, u"OrderID"_s, AOrderID);
    // An order ID with no row gives an empty string, the same as an empty stored receipt.
    return rows->RecordCount() > 0 ? rows->FieldByName(u"Bill"_s)->AsString() : QString();
}
