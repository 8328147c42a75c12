/*
 * Deducts a typed amount from the card shown by the look-up panel, outside checkout. OK runs in a
 * fixed order: a member must be shown, the card must not be refused, the amount must pass
 * TMoneyDeduct::Validate against the balance, and the consumption password must open. Only then is
 * the deduction written with the cashier, time and shift.
 */
#include "members/ui/dlgdeductmoney.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "core/clock.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "members/ui/dlgcardpassword.h"
#include "model/sys.h"
#include "widgets/msgbox.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

// FPassword lives as long as the dialog and is the APassword handed to TDlgCardPassword::Open, so
// its state carries from one OK to the next.
TDlgDeductMoney::TDlgDeductMoney(QWidget* AParent) : TBaseDlgMemberOperate(AParent), FPassword(*Sys) {
    setObjectName(u"DlgDeductMoney"_s);
    setWindowTitle(u"临时扣款"_s);
    gbOperation->setTitle(u"临时扣款"_s);
    EditDeduct = new QLineEdit(u"0"_s);
    auto* form = new QFormLayout;
    form->addRow(u"临时扣款金额"_s, EditDeduct);
    OperationLayout()->addLayout(form);
}

void TDlgDeductMoney::btnOKClick() {
    if (CurrentMemberID() == 0) {
        EditCardCode->setFocus();
        return;
    }
    if (ShownCardRefused()) return;
    const TMember card = ShownMember();
    const TMoneyRefusal refusal = TMoneyDeduct::Validate(EditDeduct->text(), card.Balance);
    if (refusal.Refused()) {
        MsgBox->Show(this, refusal.Text, MB_ICONERROR, QString());
        EditDeduct->selectAll();
        EditDeduct->setFocus();
        return;
    }
    if (!TDlgCardPassword::Open(this, FPassword, card)) return;
    TMemberTrans trans;
    // The amount is read again from the box after validation; a failed write keeps the dialog open
    // for another try.
    if (!TMoneyDeduct::Deduct(*AnyDB, card, EditDeduct->text().trimmed().toDouble(), Sys->CashierName,
                              TClock::Now(), trans, Sys->ShiftID)) {
        MsgBox->Show(this, u"临时扣款失败，请重试!"_s, MB_ICONERROR, QString());
        return;
    }
    accept();
}
