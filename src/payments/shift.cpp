/*
 * Reads and writes t_Shift and totals a shift's t_Payment rows. A till's shift is found with
 * FindOpen or created with Open; Summarize groups its payment rows by kind and method into method
 * totals, card sales, deductions and counts, from which ExpectedCash gives what the drawer should
 * hold; Close then stores the count, expected cash and report, but only while no other till has
 * closed that shift. Open and Close commit their own writes.
 */
#include "payments/shift.h"

#include "core/money.h"
#include "core/typednumber.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "payments/payments.h"

using namespace Qt::StringLiterals;

namespace {

// ShiftOf reads these columns by position, so their order here and its indexes must change
// together.
const QString ShiftColumns =
    u"ShiftID, TillName, CashierName, OpenDateTime, OpenFloat, CloseDateTime, ClosedBy, CountedCash,"
    " ExpectedCash, LeftOpen, Report"_s;

TShift ShiftOf(const QVariantList& ARow) {
    TShift shift;
    shift.ShiftID = ARow[0].toInt();
    shift.TillName = ARow[1].toString().trimmed();
    shift.CashierName = ARow[2].toString().trimmed();
    shift.OpenDateTime = TField::ValueToDateTime(ARow[3]);
    shift.OpenFloat = ARow[4].toDouble();
    // A null close time keeps the default 0, and a null count leaves CountedCash empty, the
    // "closed without a count" state.
    if (!ARow[5].isNull()) shift.CloseDateTime = TField::ValueToDateTime(ARow[5]);
    shift.ClosedBy = ARow[6].toString().trimmed();
    if (!ARow[7].isNull()) shift.CountedCash = ARow[7].toDouble();
    shift.ExpectedCash = ARow[8].toDouble();
    shift.LeftOpen = ARow[9].toInt() != 0;
    shift.Report = ARow[10].toString();
    return shift;
}

// Finds the method's total or appends a zeroed one; the reference lasts only until the next
// append, so it is used at once.
TShiftMethodTotal& TotalOf(QList<TShiftMethodTotal>& ATotals, int AMethodID) {
    for (TShiftMethodTotal& total : ATotals)
        if (total.MethodID == AMethodID) return total;
    ATotals.append({AMethodID, 0, 0});
    return ATotals.last();
}

}  // namespace

// Only cash's sales and recharges count; with no cash rows it is 0. E.g. 300 of sales and 200 of
// recharges in cash give 500.
double TShiftSummary::CashTaken() const {
    for (const TShiftMethodTotal& total : Methods)
        if (total.MethodID == TPayMethodList::CashID) return RoundMoney(total.Sales + total.Recharges);
    return 0;
}

// With a float of 100 and that 500, the drawer should hold 600.
double TShiftSummary::ExpectedCash() const {
    return RoundMoney(OpenFloat + CashTaken());
}

bool TShiftBook::FindOpen(TAnyDB& ADB, const QString& ATillName, std::optional<TShift>& AShift) {
    const std::unique_ptr<TDataSet> rows = ADB.DoSelect_DataSet(
        u"select %1 from t_Shift where TillName = :TillName and ClosedBy is null order by ShiftID"_s.arg(
            ShiftColumns),
        u"TillName"_s, ATillName);
    // A failed read leaves AShift as it was; on success it is reset first so no earlier shift
    // survives.
    if (!rows->Active()) return false;
    AShift.reset();
    // If the till has more than one open shift, the one with the lowest ShiftID is taken.
    if (rows->RecordCount() > 0) AShift = ShiftOf(rows->RowValues(0));
    return true;
}

bool TShiftBook::Open(TAnyDB& ADB, const QString& ATillName, const QString& ACashierName, double AFloat,
                      TDateTime ANow, TShift& AShift) {
    TShift shift;
    shift.TillName = ATillName;
    shift.CashierName = ACashierName;
    shift.OpenDateTime = ANow;
    // The float is rounded before it is stored, so the summary later starts from the same value as
    // the table.
    shift.OpenFloat = RoundMoney(AFloat);
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"TillName"_s, shift.TillName);
    ADB.AddInParam(u"CashierName"_s, shift.CashierName);
    ADB.AddInParam(u"OpenDateTime"_s, DateTimeToQDateTime(shift.OpenDateTime));
    ADB.AddInParam(u"OpenFloat"_s, shift.OpenFloat);
    ADB.AddInParam(u"LeftOpen"_s, 0);
    shift.ShiftID = ADB.DoInsert_ReturnNewNextID(u"t_Shift"_s, u"ShiftID"_s);
    // EndTrans is told whether the insert gave a key; AShift is only set when both the insert and
    // the commit succeeded.
    if (!ADB.EndTrans(shift.ShiftID > 0) || shift.ShiftID <= 0) return false;
    AShift = shift;
    return true;
}

bool TShiftBook::Summarize(TAnyDB& ADB, const TShift& AShift, TShiftSummary& ASummary) {
    const std::unique_ptr<TDataSet> amounts = ADB.DoSelect_DataSet(
        u"select Kind, MethodID, sum(Amount) from t_Payment"
        " where ShiftID = :ShiftID group by Kind, MethodID order by Kind, MethodID"_s,
        u"ShiftID"_s, AShift.ShiftID);
    if (!amounts->Active()) return false;
    TShiftSummary summary;
    summary.OpenFloat = AShift.OpenFloat;
    for (int row = 0; row < amounts->RecordCount(); ++row) {
        const QVariantList values = amounts->RowValues(row);
        const auto kind = TPayKind(values[0].toInt());
        const int methodID = values[1].toInt();
        const double amount = RoundMoney(values[2].toDouble());
        // The kind is checked before the card's ID so that a deduction's card row lands in
        // Deducted, not in CardSales.
        if (kind == TPayKind::Deduction) {
            summary.Deducted += amount;
        } else if (methodID == TPayMethodList::CardID) {
            summary.CardSales += amount;
        } else if (kind == TPayKind::Sale || kind == TPayKind::PackageSale) {
            // A method's sales and package sales add into one Sales total.
            TotalOf(summary.Methods, methodID).Sales += amount;
        } else {
            // Recharge rows land here, by method.
            TotalOf(summary.Methods, methodID).Recharges += amount;
        }
    }
    // A sale counts by its order, every other kind by its card transaction.
    const std::unique_ptr<TDataSet> counts = ADB.DoSelect_DataSet(
        u"select Kind, count(distinct OrderID), count(distinct TransID) from t_Payment"
        " where ShiftID = :ShiftID group by Kind"_s,
        u"ShiftID"_s, AShift.ShiftID);
    // Each kind's row counts distinct orders and distinct card transactions, so a sale split over
    // two methods and the card counts once.
    if (!counts->Active()) return false;
    for (int row = 0; row < counts->RecordCount(); ++row) {
        const QVariantList values = counts->RowValues(row);
        const int transactions = values[2].toInt();
        // A kind with no case is skipped, and a kind with no rows keeps its count of 0.
        switch (TPayKind(values[0].toInt())) {
            case TPayKind::Sale:
                summary.SaleCount = values[1].toInt();
                break;
            case TPayKind::Recharge:
                summary.RechargeCount = transactions;
                break;
            case TPayKind::Deduction:
                summary.DeductionCount = transactions;
                break;
            case TPayKind::PackageSale:
                summary.PackageSaleCount = transactions;
                break;
        }
    }
    // ASummary is only replaced when both reads succeeded.
    ASummary = summary;
    return true;
}

bool TShiftBook::Close(TAnyDB& ADB, const TShift& AShift) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"CloseDateTime"_s, DateTimeToQDateTime(AShift.CloseDateTime));
    ADB.AddInParam(u"ClosedBy"_s, AShift.ClosedBy);
    // No count is written as NULL, which ShiftOf reads back as an empty CountedCash.
    ADB.AddInParam(u"CountedCash"_s, AShift.CountedCash ? QVariant(*AShift.CountedCash) : QVariant());
    ADB.AddInParam(u"ExpectedCash"_s, AShift.ExpectedCash);
    ADB.AddInParam(u"LeftOpen"_s, AShift.LeftOpen ? 1 : 0);
    ADB.AddInParam_Memo(u"Report"_s, AShift.Report);
    ADB.AddWhereParam(u"ShiftID"_s, AShift.ShiftID);
    // A shift another till closed meanwhile keeps its own handover.
    ADB.SetSqlText(ADB.Params().GetUpdateSqlText(u"t_Shift"_s) + ADB.Params().GetWhereSqlText() +
                   u" and ClosedBy is null"_s);
    const bool written = ADB.DoUpdate();
    // The result is true only when both the update and the commit succeed.
    return ADB.EndTrans(written) && written;
}

QList<TShift> TShiftBook::Closed(TAnyDB& ADB, int AMax) {
    const std::unique_ptr<TDataSet> rows = ADB.DoSelect_DataSet(
        u"select first %1 %2 from t_Shift where ClosedBy is not null order by ShiftID desc"_s.arg(AMax).arg(
            ShiftColumns));
    QList<TShift> shifts;
    for (int row = 0; row < rows->RecordCount(); ++row) shifts.append(ShiftOf(rows->RowValues(row)));
    return shifts;
}

// Only the error of ReadTypedAmount is kept: empty when it accepted the text for the box ABoxName,
// read with MaxCash.
QString TShiftBook::CashRefusal(const QString& AText, const QString& ABoxName) {
    return ReadTypedAmount(AText, ABoxName, MaxCash).Error;
}
