/*
 * Writes and reads the t_Payment rows that record how money came in. Insert writes one row for
 * each method's share and one for the card's share, each marked with the event's kind, order, card
 * transaction, shift, cashier and moment; ReadOrderShares reads a sale's method rows back in the
 * order they were written.
 */
#include "payments/payments.h"

#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

bool InsertShare(TAnyDB& ADB, const TPayEvent& AEvent, const TPayShare& AShare) {
    // A share of 0 writes no row yet counts as written, which is how Insert's default card amount
    // of 0 leaves the card row out.
    if (AShare.Amount == 0) return true;
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"Kind"_s, int(AEvent.Kind));
    ADB.AddInParam(u"OrderID"_s, AEvent.OrderID);
    ADB.AddInParam(u"TransID"_s, AEvent.TransID);
    ADB.AddInParam(u"ShiftID"_s, AEvent.ShiftID);
    ADB.AddInParam(u"MethodID"_s, AShare.MethodID);
    ADB.AddInParam(u"Amount"_s, AShare.Amount);
    ADB.AddInParam(u"RefNo"_s, AShare.RefNo);
    ADB.AddInParam(u"CashierName"_s, AEvent.CashierName);
    ADB.AddInParam(u"PaidDateTime"_s, DateTimeToQDateTime(AEvent.Moment));
    return ADB.DoInsert_ReturnNewNextID(u"t_Payment"_s, u"PaymentID"_s) > 0;
}

}  // namespace

bool TPayments::Insert(TAnyDB& ADB, const TPayEvent& AEvent, const TPayShares& AShares, double ACardAmount) {
    for (const TPayShare& share : AShares)
        if (!InsertShare(ADB, AEvent, share)) return false;
    // Insert stops at the first failed row; rows already written stay in the session's transaction
    // for the caller to end.
    return InsertShare(ADB, AEvent, {TPayMethodList::CardID, ACardAmount, {}});
}

bool TPayments::ReadOrderShares(TAnyDB& ADB, int AOrderID, double APaidOutsideCard, TPayShares& AShares) {
    // Kind 1 is TPayKind::Sale and MethodID 0 is the card's share, so only the methods' rows of a
    // sale come back.
    const std::unique_ptr<TDataSet> rows = ADB.DoSelect_DataSet(
        u"select MethodID, Amount, RefNo from t_Payment where OrderID = :OrderID and Kind = 1"
        " and MethodID <> 0 order by PaymentID"_s,
        u"OrderID"_s, AOrderID);
    if (!rows->Active()) return false;
    AShares.clear();
    for (int row = 0; row < rows->RecordCount(); ++row) {
        const QVariantList values = rows->RowValues(row);
        AShares.append({values[0].toInt(), values[1].toDouble(), values[2].toString().trimmed()});
    }
    // An order with no method rows reads as APaidOutsideCard all in cash; InCash gives no share
    // when that is 0 or less.
    if (AShares.isEmpty()) AShares = TPaymentSplit::InCash(APaidOutsideCard);
    return true;
}
