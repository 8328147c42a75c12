/*
 * Checks the books a till test leaves behind. Card transactions, taken in TransID order, must
 * chain from the opening balance. t_Member's balance must equal the last NewMoney. Each order paid
 * with a card needs exactly one card transaction. No card transaction may belong to an order that
 * was not paid. The first fault found is returned as text, and an empty string means none was
 * found.
 */
#include "support/till.h"

#include <QHash>

#include <memory>

#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

QString LedgerFault(TAnyDB& ADB, double AOpeningBalance) {
    const std::unique_ptr<TDataSet> trans =
        ADB.DoSelect_DataSet(u"select TransID, OldMoney, NewMoney from t_Member_Trans order by TransID"_s);
    if (!trans->Active()) return u"the transactions cannot be read: "_s + ADB.LastError();
    double balance = AOpeningBalance;
    for (trans->First(); !trans->Eof(); trans->Next()) {
        // Exact comparison holds because the till amounts are quarters. For example, opening 20.25
        // followed by a deduction must read Old 20.25 and New 16.5.
        if (trans->FieldByName(u"OldMoney"_s)->AsFloat() != balance)
            return u"transaction %1 does not start from the balance before it"_s.arg(
                trans->FieldByName(u"TransID"_s)->AsInteger());
        balance = trans->FieldByName(u"NewMoney"_s)->AsFloat();
    }
    // Reads a single scalar from t_Member, which is only meaningful with the till's one card in
    // the table.
    if (ADB.DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble() != balance)
        return u"the card does not hold what its last transaction left"_s;
    // Counted here: a count of each order's transactions in the query reads every transaction for every
    // order, which grows with the square of the work the tills have done.
    const std::unique_ptr<TDataSet> orderTrans =
        ADB.DoSelect_ClientDataSet(u"select OrderID from t_Member_Trans where OrderID > 0"_s);
    const std::unique_ptr<TDataSet> paidByMembers = ADB.DoSelect_ClientDataSet(
        u"select OrderID from t_Order where CashDateTime is not null and MemberID > 0"_s);
    if (!orderTrans->Active() || !paidByMembers->Active())
        return u"the orders cannot be read: "_s + ADB.LastError();
    QHash<int, int> transOfOrder;
    // Tallies card transactions per OrderID in one pass over the client-side rows.
    for (int row = 0; row < orderTrans->RecordCount(); ++row)
        ++transOfOrder[orderTrans->RowValue(row, 0).toInt()];
    int unmatched = 0;
    for (int row = 0; row < paidByMembers->RecordCount(); ++row)
        unmatched += transOfOrder.value(paidByMembers->RowValue(row, 0).toInt()) != 1;
    if (unmatched > 0) return u"%1 paid orders without exactly one card transaction"_s.arg(unmatched);
    // Catches transactions whose order does not exist or has no CashDateTime.
    const int orphans = ADB.DoSelect_ScalarInt(
        u"select count(*) from t_Member_Trans t where t.OrderID > 0 and not exists "
        "(select 1 from t_Order o where o.OrderID = t.OrderID and o.CashDateTime is not null)"_s);
    if (orphans > 0) return u"%1 card transactions of orders not paid"_s.arg(orphans);
    return {};
}
