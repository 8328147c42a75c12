/*
 * Runs the shift steps behind the till's log-in and handover. StartShift closes any shift this
 * till left open before it opens a new one and stores its ID in Sys. HandOver finds this till's
 * open shift and closes it. Both go through Close, which sums up the shift's takings, shows the
 * handover window and prints the slip. Open shifts are looked up by the computer's network name,
 * so each till sees only its own.
 */
#include "payments/ui/shiftdesk.h"

#include <optional>

#include "checkout/ui/billprinter.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "payments/shift.h"
#include "payments/shifthandover.h"
#include "payments/ui/dlgshifthandover.h"
#include "platform/computername.h"
#include "widgets/fonts.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// The database's own words below the sentence for the cashier.
void ShowFailure(const QString& ASentence) {
    MsgBox->Show(ASentence + u'\n' + AnyDB->LastErrorExplained(), QString(), MB_ICONERROR);
}

// ARead tells a failed lookup apart from a till with no open shift; the transaction is committed
// whatever the lookup found.
std::optional<TShift> OpenShiftOfThisTill(bool& ARead) {
    std::optional<TShift> open;
    ARead = TShiftBook::FindOpen(*AnyDB, ComputerName(), open);
    AnyDB->CommitTrans();
    return open;
}

}  // namespace

bool TShiftDesk::StartShift(const QString& ACashierName, double AFloat) {
    // The slip of a shift left open needs the shop's name and paper, which the log-in comes before.
    if (!Sys->IsLoadedFromDB()) Sys->LoadFromDB();
    bool read = false;
    if (const std::optional<TShift> left = OpenShiftOfThisTill(read)) {
        MsgBox->Show(Format(u"上一班（%s，%s开班）没有交班，请现在为其交班。"_s,
                            {left->CashierName, FormatDateTime(u"yyyy-mm-dd hh:nn"_s, left->OpenDateTime)}),
                     QString(), MB_ICONWARNING);
        // Closed in the name of the cashier now logging in, with ALeftOpen set so that cancelling
        // the window still closes it without a count.
        Close(*left, ACashierName, true);
    }
    TShift shift;
    if (!TShiftBook::Open(*AnyDB, ComputerName(), ACashierName, AFloat, TClock::Now(), shift)) {
        ShowFailure(u"开班失败，请重新登录。"_s);
        return false;
    }
    Sys->ShiftID = shift.ShiftID;
    return true;
}

bool TShiftDesk::HandOver() {
    bool read = false;
    const std::optional<TShift> open = OpenShiftOfThisTill(read);
    if (!read) {
        ShowFailure(u"读取班次时出错，请重试。"_s);
        return false;
    }
    if (!open) {
        MsgBox->Show(u"这台收银台没有未交班的班次。"_s, QString(), MB_ICONINFORMATION);
        return false;
    }
    // Closed in the name of the cashier logged in now.
    return Close(*open, Sys->CashierName, false);
}

bool TShiftDesk::Close(const TShift& AShift, const QString& AClosedBy, bool ALeftOpen) {
    TShiftHandover handover(*AnyDB, AShift, AClosedBy, ALeftOpen, Sys->ClubName,
                            std::max(Sys->PaperWidth, TSys::MinPaperWidth));
    if (!handover.Summarize()) {
        ShowFailure(u"读取班次的收款时出错，请重试。"_s);
        return false;
    }
    TDlgShiftHandover dialog(handover);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) {
        // A cancelled handover leaves the program's own shift open; only a shift left by an
        // earlier log-in must be closed regardless, with an empty count.
        if (!ALeftOpen) return false;
        QString failure;
        if (handover.Close(QString(), failure) != TShiftHandover::TResult::Closed)
            MsgBox->Show(u"上一班没有关闭：\n"_s + failure, QString(), MB_ICONERROR);
        return false;
    }
    // The handover is already stored when printing fails, so a failed print only warns and Close
    // still returns true.
    if (Sys->IsPrintCheckOut &&
        TBillPrinter::PrintBill(*Sys, handover.Shift().Report, SongTiFont()) != TBillPrinter::Printed)
        MsgBox->Show(
            u"交班已完成，但交班单未能打印，请检查打印机。交班单已保存，可在“交班记录”中重新打印。"_s,
            QString(), MB_ICONWARNING);
    return true;
}
