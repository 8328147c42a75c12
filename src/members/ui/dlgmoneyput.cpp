/*
 * Recharges the card shown by the look-up panel. Cash taken plus bonus gives the amount put on the
 * card, recomputed on each edit. With the recharge rules in use, the bonus box is read-only and
 * filled from the rules for the cash typed or picked; otherwise the cashier types the bonus. OK
 * checks the three amounts, asks the pay-method panel how the cash is split, writes the recharge
 * with points, cashier, time and shift, and reports the new balance.
 */
#include "members/ui/dlgmoneyput.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/swipecardedit.h"

#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "model/putmoneyrules.h"
#include "model/sys.h"
#include "payments/ui/paymethodpanel.h"
#include "widgets/msgbox.h"
#include "widgets/suggestionbox.h"

using namespace Qt::StringLiterals;

namespace {

// Text that is no number counts as 0 while the boxes follow each other.
double NumberIn(const QString& AText) {
    // For example, "abc" or "" gives 0, and " 50 " gives 50.
    return AText.trimmed().toDouble();
}

}  // namespace

TDlgMoneyPut::TDlgMoneyPut(const TPutMoneyRuleList& ARules, const TPointRules& APointRules, QWidget* AParent)
    : TBaseDlgMemberOperate(AParent), FRules(ARules), FPointRules(APointRules) {
    setObjectName(u"DlgMoneyPut"_s);
    setWindowTitle(u"会员充值"_s);
    gbOperation->setTitle(u"立即充值"_s);
    cboAccept = NewSuggestionBox();
    cboAccept->setEditText(u"0"_s);
    EditPresent = new QLineEdit(u"0"_s);
    EditPut = new QLineEdit(u"0"_s);
    EditPut->setReadOnly(true);
    auto* form = new QFormLayout;
    form->addRow(u"收取现金"_s, cboAccept);
    form->addRow(u"赠送金额"_s, EditPresent);
    form->addRow(u"实际充入卡内金额"_s, EditPut);
    OperationLayout()->addLayout(form);
    PayMethodPanel = new TPayMethodPanel;
    PayMethodPanel->LoadMethods(*AnyDB);
    OperationLayout()->addWidget(PayMethodPanel);
    // The rule amounts are offered as choices; the edit text is set back to 0 after addItems,
    // which may have changed it.
    if (FRules.PutMoneyRuleUsed) {
        cboAccept->addItems(FRules.AcceptMoneyTexts());
        cboAccept->setEditText(u"0"_s);
        EditPresent->setReadOnly(true);
    }
    connect(cboAccept, &QComboBox::editTextChanged, this, &TDlgMoneyPut::AcceptChanged);
    connect(EditPresent, &QLineEdit::textChanged, this, &TDlgMoneyPut::ShowAmountPut);
    // Picking a listed amount moves focus to OK.
    connect(cboAccept, qOverload<int>(&QComboBox::activated), this, [this] { btnOK->setFocus(); });
}

void TDlgMoneyPut::AcceptChanged() {
    // For example, cash 100 with a rule giving 20 puts 20 in the bonus box, whose textChanged then
    // recomputes the total to 120.
    if (FRules.PutMoneyRuleUsed)
        EditPresent->setText(NumberText(FRules.GetPresentMoney(NumberIn(cboAccept->currentText()))));
    ShowAmountPut();
}

void TDlgMoneyPut::ShowAmountPut() {
    EditPut->setText(NumberText(NumberIn(cboAccept->currentText()) + NumberIn(EditPresent->text())));
}

// Maps the box a refusal names to its edit; any value other than bxPresent or bxPut falls to the
// cash box's line edit.
QLineEdit* TDlgMoneyPut::BoxOf(int ABox) const {
    switch (ABox) {
        case TMoneyPut::bxPresent:
            return EditPresent;
        case TMoneyPut::bxPut:
            return EditPut;
        default:
            return cboAccept->lineEdit();
    }
}

void TDlgMoneyPut::btnOKClick() {
    if (CurrentMemberID() == 0) {
        EditCardCode->setFocus();
        return;
    }
    if (ShownCardRefused()) return;
    const TMoneyRefusal refusal =
        TMoneyPut::Validate(cboAccept->currentText(), EditPresent->text(), EditPut->text());
    if (refusal.Refused()) {
        MsgBox->Show(this, refusal.Text, MB_ICONERROR, refusal.Caption);
        BoxOf(refusal.Box)->selectAll();
        BoxOf(refusal.Box)->setFocus();
        return;
    }
    const std::optional<TPayShares> shares =
        PayMethodPanel->ChosenShares(*AnyDB, NumberIn(cboAccept->currentText()));
    // An empty result means the panel gave no split, and nothing is written.
    if (!shares) return;
    TMemberTrans trans;
    if (!TMoneyPut::Recharge(*AnyDB, ShownMember(), NumberIn(cboAccept->currentText()),
                             NumberIn(EditPresent->text()), NumberIn(EditPut->text()), Sys->CashierName,
                             TClock::Now(), FPointRules, trans, {*shares, Sys->ShiftID})) {
        MsgBox->Show(this, u"充值失败，请重试!"_s, MB_ICONERROR, u"充值失败"_s);
        return;
    }
    // The amounts shown come from trans as filled by Recharge, not from the boxes.
    MsgBox->Show(this, Format(u"成功充值%g元。充值后卡内余额为%g元。"_s, {trans.InMoney, trans.NewMoney}),
                 MB_ICONINFORMATION, u"充值成功"_s);
    accept();
}
