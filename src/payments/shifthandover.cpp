/*
 * Closes one shift on top of TShiftBook and lays out its handover slip. Summarize reads the
 * shift's takings and the payment methods, then sets the expected cash. Text and DifferenceText
 * preview the slip and the difference for whatever count is typed, without touching the stored
 * shift. Close checks the count, reads the takings again, stamps the close time and saves the
 * shift with its slip. Every slip, previewed or saved, comes from SlipText, which prints onto a
 * TBill of the given paper width using what the last Summarize read into FSummary and FMethods.
 */
#include "payments/shifthandover.h"

#include "checkout/bill.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/money.h"
#include "core/typednumber.h"
#include "data/anydb.h"

using namespace Qt::StringLiterals;

namespace {

const QString MomentFormat = u"yyyy-mm-dd hh:nn:ss"_s;

// A label at the left, the amount at the right edge.
void AddAmount(TBill& ABill, const QString& ALabel, const QString& AAmount) {
    // The label and the amount share one line; right-justifying the amount keeps every amount on
    // the slip aligned at the right edge.
    TLineBlocks line;
    line.AddBlock(ALabel, -1, TAlignment::taLeftJustify);
    line.AddBlock(AAmount, 0, TAlignment::taRightJustify);
    ABill.AddBlocks(line);
}

// Prints a header row, then one row for each method total in ASummary.Methods, then a last row for
// card sales. The rows reuse the header's blocks and only swap their texts, so each row keeps the
// header's widths and alignments.
void AddMethods(TBill& ABill, const TShiftSummary& ASummary, const TPayMethodList& AMethods) {
    constexpr int FigureWidth = 10;
    TLineBlocks blocks;
    blocks.AddBlock(u"收款方式"_s, 0, TAlignment::taLeftJustify);
    blocks.AddBlock(u"消费"_s, FigureWidth, TAlignment::taRightJustify);
    blocks.AddBlock(u"充值"_s, FigureWidth, TAlignment::taRightJustify);
    ABill.AddBlocks(blocks);
    const auto addRow = [&](int AMethodID, const QString& ASales, const QString& ARecharges) {
        blocks.SetBlockText(0, AMethods.NameOf(AMethodID));
        blocks.SetBlockText(1, ASales);
        blocks.SetBlockText(2, ARecharges);
        ABill.AddBlocks(blocks);
    };
    for (const TShiftMethodTotal& total : ASummary.Methods)
        addRow(total.MethodID, MoneyText(total.Sales), MoneyText(total.Recharges));
    // Card sales get their own row after the methods, with an empty recharge column.
    addRow(TPayMethodList::CardID, MoneyText(ASummary.CardSales), QString());
}

}  // namespace

TShiftHandover::TShiftHandover(TAnyDB& ADB, const TShift& AShift, const QString& AClosedBy, bool ALeftOpen,
                               const QString& AClubName, int APaperWidth)
    : FDB(ADB), FShift(AShift), FClubName(AClubName), FPaperWidth(APaperWidth) {
    FShift.ClosedBy = AClosedBy;
    FShift.LeftOpen = ALeftOpen;
}

bool TShiftHandover::Summarize() {
    // The method list is loaded only when the summary read succeeds, because && stops at the first
    // false.
    const bool read = TShiftBook::Summarize(FDB, FShift, FSummary) && FMethods.LoadFromDB(FDB);
    // The session's transaction is ended on both outcomes, before the result is returned.
    FDB.EndTrans(false);
    // ExpectedCash is refreshed even when a read failed, so it then reflects whatever FSummary
    // holds.
    FShift.ExpectedCash = FSummary.ExpectedCash();
    return read;
}

std::optional<double> TShiftHandover::Count(const QString& ACount) const {
    // Any text that CashRefusal objects to gives no count. Otherwise the trimmed text is parsed
    // and rounded with RoundMoney.
    if (!TShiftBook::CashRefusal(ACount, TShiftBook::CountBox).isEmpty()) return std::nullopt;
    return RoundMoney(ACount.trimmed().toDouble());
}

QString TShiftHandover::DifferenceText(const QString& ACount) const {
    const std::optional<double> counted = Count(ACount);
    // Example: counted 1203.5 against expected 1200 gives MoneyText(3.5), and a shortfall gives a
    // negative amount.
    return counted ? MoneyText(RoundMoney(*counted - FShift.ExpectedCash)) : QString();
}

QString TShiftHandover::Text(const QString& ACount) const {
    // A copy takes the typed count so the preview never changes FShift; the stored shift only gets
    // its count in Close.
    TShift shift = FShift;
    shift.CountedCash = Count(ACount);
    return SlipText(shift);
}

TShiftHandover::TResult TShiftHandover::Close(const QString& ACount, QString& ARefusal) {
    // Only a shift left open may be closed with an empty box. Every other case must first pass
    // CashRefusal.
    const bool uncounted = FShift.LeftOpen && ACount.trimmed().isEmpty();
    if (!uncounted) {
        ARefusal = TShiftBook::CashRefusal(ACount, TShiftBook::CountBox);
        if (!ARefusal.isEmpty()) return TResult::Refused;
    }
    // The takings up to this moment: a sale at another till of this shift a moment ago counts too.
    if (!Summarize()) {
        ARefusal = FDB.LastError();
        return TResult::Failed;
    }
    // The close time is set only after the summary succeeds, so a failed read leaves FShift
    // without one.
    FShift.CloseDateTime = TClock::Now();
    FShift.CountedCash = uncounted ? std::nullopt : Count(ACount);
    // The slip is built from FShift after its close time and count are set, so the saved report
    // shows both.
    FShift.Report = SlipText(FShift);
    if (TShiftBook::Close(FDB, FShift)) return TResult::Closed;
    // A failed close with no database error is taken to mean the shift was closed elsewhere in the
    // meantime.
    ARefusal = FDB.LastError().isEmpty() ? u"这个班次已在别处交班。"_s : FDB.LastError();
    return TResult::Failed;
}

QString TShiftHandover::SlipText(const TShift& AShift) const {
    TBill bill;
    bill.PaperWidth = FPaperWidth;
    bill.AddCenter(FClubName + u"交班单"_s);
    bill.AddSpaceLine();
    bill.AddLeft(u"收银台："_s + AShift.TillName);
    bill.AddLeft(u"收银员："_s + AShift.CashierName);
    bill.AddLeft(u"开班："_s + FormatDateTime(MomentFormat, AShift.OpenDateTime));
    // The close line appears only once CloseDateTime is above zero, as Close sets it, so previews
    // before closing omit it.
    if (AShift.CloseDateTime > 0)
        bill.AddLeft(u"交班："_s + FormatDateTime(MomentFormat, AShift.CloseDateTime));
    if (AShift.LeftOpen) bill.AddLeft(Format(u"未交班，由%s代为交班"_s, {AShift.ClosedBy}));
    bill.AddSpliteLine(u'-');
    AddMethods(bill, FSummary, FMethods);
    bill.AddSpliteLine(u'-');
    AddAmount(bill, u"结账单数"_s, QString::number(FSummary.SaleCount));
    AddAmount(bill, u"充值笔数"_s, QString::number(FSummary.RechargeCount));
    AddAmount(bill, u"次卡销售笔数"_s, QString::number(FSummary.PackageSaleCount));
    AddAmount(bill, Format(u"临时扣款%d笔"_s, {FSummary.DeductionCount}), MoneyText(FSummary.Deducted));
    bill.AddSpliteLine(u'=');
    AddAmount(bill, u"备用金"_s, MoneyText(FSummary.OpenFloat));
    AddAmount(bill, u"现金收入"_s, MoneyText(FSummary.CashTaken()));
    AddAmount(bill, u"应有现金"_s, MoneyText(AShift.ExpectedCash));
    // The difference is printed only with a count; an uncounted shift reads 未清点 instead.
    if (AShift.CountedCash) {
        AddAmount(bill, u"清点现金"_s, MoneyText(*AShift.CountedCash));
        AddAmount(bill, u"差额"_s, MoneyText(RoundMoney(*AShift.CountedCash - AShift.ExpectedCash)));
    } else {
        AddAmount(bill, u"清点现金"_s, u"未清点"_s);
    }
    return bill.Text();
}
