/*
 * Lets the cashier sell one package of the catalogue to the member the base look-up dialog found.
 * The constructor builds the form, reads the catalogue once into FCatalogue and fills the combo
 * box from it in the same order, so a combo index is also a catalogue index. Each change of member
 * (by ID, by card or by keyword search) reloads the list of packages the member holds. On OK the
 * choice is checked, then the money is split or the card's password asked, TPackageSale::Sell
 * writes the sale, and a receipt is printed when the shop prints at checkout.
 */
#include "packages/ui/dlgsellpackage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "checkout/ui/billprinter.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/cardtrans.h"
#include "members/ui/dlgcardpassword.h"
#include "model/sys.h"
#include "packages/heldpackage.h"
#include "packages/packagesale.h"
#include "payments/ui/paymethodpanel.h"
#include "widgets/fonts.h"
#include "widgets/msgbox.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

// FPassword is built from the global Sys before any widget exists; the password itself is only
// asked for in btnOKClick, and only when the card's balance pays.
TDlgSellPackage::TDlgSellPackage(QWidget* AParent) : TBaseDlgMemberOperate(AParent), FPassword(*Sys) {
    setObjectName(u"DlgSellPackage"_s);
    setWindowTitle(u"购买次卡"_s);
    gbOperation->setTitle(u"购买次卡"_s);
    cboPackage = new QComboBox;
    lblPackage = new QLabel;
    lblPackage->setWordWrap(true);
    rbCard = new QRadioButton(u"会员卡余额支付"_s);
    rbMethods = new QRadioButton(u"按收款方式支付"_s);
    // This is checked before the toggled connection below exists, so no signal reaches the panel
    // now; it keeps Qt's default enabled state, which matches this button.
    rbMethods->setChecked(true);
    PayMethodPanel = new TPayMethodPanel;
    // The panel reads its methods once, when the dialog opens.
    PayMethodPanel->LoadMethods(*AnyDB);
    lblHeld = new QLabel;
    lblHeld->setWordWrap(true);
    // Wide enough for a package's uses and dates on a line each.
    for (QLabel* label : {lblPackage, lblHeld}) label->setMinimumWidth(320);
    auto* payment = new QHBoxLayout;
    payment->addWidget(rbCard);
    payment->addWidget(rbMethods);
    auto* form = new QFormLayout;
    form->addRow(u"次卡"_s, cboPackage);
    form->addRow(QString(), lblPackage);
    form->addRow(u"支付方式"_s, payment);
    form->addRow(QString(), PayMethodPanel);
    form->addRow(u"已有次卡"_s, lblHeld);
    OperationLayout()->addLayout(form);
    // A failed read is reported but the dialog still opens; with no packages the combo box stays
    // empty, ChosenPackage returns null and OK refuses.
    if (!TPackageCatalogue::Load(*AnyDB, FCatalogue))
        MsgBox->Show(this, u"读取次卡失败！\n"_s + AnyDB->LastError(), MB_ICONERROR, QString());
    // Items go in catalogue order, which is what lets ChosenPackage use the combo's index directly
    // on FCatalogue.
    for (const TPackage& package : FCatalogue) cboPackage->addItem(package.PackageName);
    // Connected after the items are added, so filling the box calls nothing; the explicit call
    // below shows the first package.
    connect(cboPackage, &QComboBox::currentIndexChanged, this, &TDlgSellPackage::ShowChosenPackage);
    // Only payment by methods needs the panel: picking the card's balance turns rbMethods off and
    // so disables it.
    connect(rbMethods, &QRadioButton::toggled, PayMethodPanel, &QWidget::setEnabled);
    ShowChosenPackage();
}

// The held packages are reloaded after the base class has taken the new member, so CurrentMemberID
// already names it.
void TDlgSellPackage::InitByMemberID(int AMemberID) {
    TBaseDlgMemberOperate::InitByMemberID(AMemberID);
    ShowHeldPackages();
}

// Reloads the held packages for the member just found, before the base class moves the focus.
void TDlgSellPackage::FocusAfterCardFound() {
    ShowHeldPackages();
    TBaseDlgMemberOperate::FocusAfterCardFound();
}

void TDlgSellPackage::FocusAfterKeywordSearch(bool AChosen) {
    ShowHeldPackages();
    TBaseDlgMemberOperate::FocusAfterKeywordSearch(AChosen);
}

// Null when the combo box is empty, where its index is -1, or when the index lies beyond the
// catalogue.
const TPackage* TDlgSellPackage::ChosenPackage() const {
    const int index = cboPackage->currentIndex();
    return index >= 0 && index < FCatalogue.size() ? &FCatalogue[index] : nullptr;
}

// A package priced 200 with ValidDays 30 shows its uses on one line, then its price and
// "自购买日起30天内有效"; a ValidDays of 0 or less reads as "长期有效".
void TDlgSellPackage::ShowChosenPackage() {
    const TPackage* package = ChosenPackage();
    lblPackage->setText(
        !package ? u"还没有次卡，请先在“次卡设置”中增加。"_s
                 : Format(u"%s\n价格%s元，%s"_s,
                          {package->UsesText(), MoneyText(package->Price),
                           package->ValidDays > 0 ? Format(u"自购买日起%d天内有效"_s, {package->ValidDays})
                                                  : u"长期有效"_s}));
}

// With no member (ID 0 or less) nothing is loaded and the label reads "无"; otherwise each held
// package gets a line of name, services, uses left and validity.
void TDlgSellPackage::ShowHeldPackages() {
    QList<THeldPackage> held;
    if (CurrentMemberID() > 0) THeldPackage::LoadOfMember(*AnyDB, CurrentMemberID(), true, held);
    QStringList lines;
    for (const THeldPackage& package : held)
        lines << Format(u"%s：%s 剩余%d次（%s）"_s, {package.PackageName, package.ServicesText(),
                                                     package.UsesLeft, package.ValidityText()});
    lblHeld->setText(lines.isEmpty() ? u"无"_s : lines.join(u'\n'));
}

// A member ID of 0 means no member has been found yet, so the focus goes back to the card box with
// no message.
void TDlgSellPackage::btnOKClick() {
    if (CurrentMemberID() == 0) {
        EditCardCode->setFocus();
        return;
    }
    const TPackage* package = ChosenPackage();
    const TMember card = ShownMember();
    const TPackageSale::TPayment payment =
        rbCard->isChecked() ? TPackageSale::pyCard : TPackageSale::pyMethods;
    if (!package) {
        MsgBox->Show(this, u"请选择一种次卡！"_s, MB_ICONWARNING, QString());
        return;
    }
    // The sale's rules for this card, package and way of payment are judged before any money is
    // split or any password asked.
    if (const QString refusal = TPackageSale::Refusal(card, *package, payment); !refusal.isEmpty()) {
        MsgBox->Show(this, refusal, MB_ICONERROR, QString());
        return;
    }
    // A card payment keeps an empty share list that is still engaged; by methods, the panel's
    // answer replaces it, and when the panel yields no shares the sale stops with the dialog left
    // open.
    std::optional<TPayShares> shares = TPayShares();
    if (payment == TPackageSale::pyMethods) shares = PayMethodPanel->ChosenShares(*AnyDB, package->Price);
    if (!shares) return;
    // The password is asked last, and only for the balance, so a wrong or cancelled password stops
    // the sale before anything is written.
    if (payment == TPackageSale::pyCard && !TDlgCardPassword::Open(this, FPassword, card)) return;
    TMemberTrans trans;
    QList<THeldPackage> held;
    // Sell fills trans and held, which the receipt below needs; the shares travel with
    // Sys->ShiftID, the shift of this till.
    if (!TPackageSale::Sell(*AnyDB, card, *package, payment, Sys->CashierName, TClock::Now(), trans, held,
                            {*shares, Sys->ShiftID})) {
        MsgBox->Show(this, u"购买次卡失败，请重试!\n"_s + AnyDB->LastError(), MB_ICONERROR, QString());
        return;
    }
    // A printer failure only warns: the sale is already written, so the dialog still reports
    // success and closes.
    if (Sys->IsPrintCheckOut &&
        TBillPrinter::PrintBill(*Sys,
                                TPackageSale::Receipt(*Sys, trans, held, *shares, PayMethodPanel->Methods()),
                                SongTiFont()) != TBillPrinter::Printed)
        MsgBox->Show(this, u"次卡已售出，但小票未能打印，请检查打印机。"_s, MB_ICONWARNING, QString());
    MsgBox->Show(this, Format(u"%s已购买次卡“%s”。"_s, {card.MemberName, package->PackageName}),
                 MB_ICONINFORMATION, u"购买成功"_s);
    accept();
}
