/*
 * Runs the checkout window over one TCheckOut, which holds the order, the member, the pay choice
 * and the small change and computes every sum; the window only shows those sums and passes the
 * cashier's actions to it. Init_ByOrder must run first: it hands over the order, computes the
 * money and loads the pay methods, and then RefreshDisplay fills the receipt, the member labels
 * and the money boxes. Each action that changes the member or the small change ends by redrawing
 * the whole display from the checkout. Keystrokes reach eventFilter first, where Enter confirms,
 * Escape cancels and a printable character opens the card window with that character, and
 * btnOKClick confirms and reacts to each outcome of TCheckOut::Confirm.
 */
#include "checkout/ui/dlgcheckout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "checkout/checkout.h"
#include "checkout/ui/billprinter.h"
#include "checkout/ui/dlgsmallchange.h"
#include "checkout/ui/receiptview.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/cardstate.h"
#include "model/sys.h"
#include "payments/ui/paymethodpanel.h"
#include "widgets/launcher.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"
#include "widgets/userinputblocker.h"

using namespace Qt::StringLiterals;

namespace {

QLabel* NewValueLabel() {
    auto* label = new QLabel;
    label->setStyleSheet(u"color: red; font-weight: bold;"_s);
    return label;
}

// Money boxes only show sums computed by TCheckOut; with no focus, neither Tab nor typing can land
// in them.
QLineEdit* NewMoneyBox() {
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Buttons the Tab key passes over.
QPushButton* NewSideButton(const QString& ACaption) {
    auto* button = new QPushButton(ACaption);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

// The database's own words, when it had any, below the sentence for the cashier.
QString FailureText(const QString& ASentence) {
    return AnyDB->LastError().isEmpty() ? ASentence : ASentence + u'\n' + AnyDB->LastError();
}

}  // namespace

TDlgCheckout::TDlgCheckout(QWidget* AParent)
    : TBaseDlgMod(AParent), FCheckOut(std::make_unique<TCheckOut>(*AnyDB, TCheckOutSources::Program())) {
    setObjectName(u"DlgCheckout"_s);
    setWindowTitle(u"结账"_s);
    setFixedSize(760, 740);
    MemoBill = NewReceiptView();
    // The receipt box is sized for the configured paper width but never for fewer columns than
    // TSys::MinPaperWidth, so a paper width below the minimum still gets the minimum's columns.
    FitReceiptView(MemoBill, std::max(Sys->PaperWidth, TSys::MinPaperWidth));
    auto* pages = new QTabWidget;
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(NewMemberGroup());
    pageLayout->addWidget(NewPayGroup());
    pageLayout->addStretch();
    pages->addTab(page, u"常规结账"_s);
    auto* columns = new QHBoxLayout;
    columns->addWidget(MemoBill, 1);
    columns->addWidget(pages, 1);
    ContentLayout()->addLayout(columns);
    connect(btnSwipeCard, &QPushButton::clicked, this, &TDlgCheckout::SwipeCard);
    connect(btnCancelSwipe, &QPushButton::clicked, this, &TDlgCheckout::CancelSwipe);
    connect(btnSmallChange, &QPushButton::clicked, this, &TDlgCheckout::TakeSmallChange);
    // Only widgets that exist at this point get the filter, including everything built by
    // NewMemberGroup and NewPayGroup; the removals below take effect only because they come after
    // this loop.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installEventFilter(this);
    // The cashier types figures into these boxes, and a scanner the reference; Enter and Escape still reach
    // the window.
    EditCashHanded->removeEventFilter(this);
    for (QLineEdit* box : PayMethodPanel->findChildren<QLineEdit*>()) box->removeEventFilter(this);
}

TDlgCheckout::~TDlgCheckout() = default;

QWidget* TDlgCheckout::NewMemberGroup() {
    auto* group = new QGroupBox(u"会员卡"_s);
    auto* form = new QFormLayout;
    // Each row pairs a caption with the address of the member pointer it fills, so the loop both
    // creates each label and stores it; ShowMember relies on all nine pointers being set.
    const std::pair<QString, QLabel**> rows[] = {
        {u"会员卡号："_s, &lblCardNo},          {u"会员姓名："_s, &lblMemberName},
        {u"会员级别："_s, &lblMemberLevelName}, {u"证件类型："_s, &lblIdentityCardType},
        {u"联系电话："_s, &lblMobileNumber},    {u"证件号码："_s, &lblIdentityCardNumber},
        {u"可用余额："_s, &lblBalance},         {u"可用积分："_s, &lblPoint},
        {u"卡状态："_s, &lblCardState},
    };
    for (const auto& [caption, label] : rows) {
        *label = NewValueLabel();
        form->addRow(caption, *label);
    }
    btnSwipeCard = NewSideButton(u"会员刷卡"_s);
    btnCancelSwipe = NewSideButton(u"取消刷卡"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSwipeCard);
    buttons->addWidget(btnCancelSwipe);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return group;
}

QWidget* TDlgCheckout::NewPayGroup() {
    auto* group = new QGroupBox(u"支付"_s);
    auto* form = new QFormLayout(group);
    EditDiscountedTotalMoney = NewMoneyBox();
    EditPayByMemberCard = NewMoneyBox();
    EditPayByCash1 = NewMoneyBox();
    form->addRow(u"应付金额"_s, EditDiscountedTotalMoney);
    form->addRow(u"会员卡支付"_s, EditPayByMemberCard);
    lblPayByCash1 = new QLabel(u"现金支付"_s);
    form->addRow(lblPayByCash1, EditPayByCash1);
    PayMethodPanel = new TPayMethodPanel;
    form->addRow(PayMethodPanel);
    // Every change of method in the panel goes through TakePayChoice, which copies the panel's
    // choice into the checkout.
    connect(PayMethodPanel, &TPayMethodPanel::ChoiceChanged, this, &TDlgCheckout::TakePayChoice);
    lblSmallChange = new QLabel;
    lblSmallChange->setStyleSheet(u"color: green;"_s);
    btnSmallChange = NewSideButton(u"抹零优惠"_s);
    form->addRow(lblSmallChange, btnSmallChange);
    EditCashHanded = new QLineEdit;
    // Only clicked into: a card reader typing into the window must still open the card window.
    EditCashHanded->setFocusPolicy(Qt::ClickFocus);
    EditChange = NewMoneyBox();
    form->addRow(TCheckOut::CashHandedBox, EditCashHanded);
    form->addRow(u"找零"_s, EditChange);
    // The change is recomputed on every edit of the cash handed, not only on confirmation.
    connect(EditCashHanded, &QLineEdit::textChanged, this, &TDlgCheckout::ShowChange);
    return group;
}

// The order must be set before ComputerMoney1, and the methods loaded before the panel receives
// them; RefreshDisplay comes last so that it reads the computed sums.
void TDlgCheckout::Init_ByOrder(TOrder& AOrder) {
    FCheckOut->SetOrder(AOrder);
    FCheckOut->ComputerMoney1();
    FCheckOut->LoadPayMethods();
    PayMethodPanel->SetMethods(FCheckOut->PayMethods());
    RefreshDisplay();
}

void TDlgCheckout::RefreshDisplay() {
    // Holds no state of its own and redraws everything from FCheckOut, so any change to the
    // checkout is shown by calling it again.
    MemoBill->setPlainText(FCheckOut->GetBill());
    ShowMember();
    EditDiscountedTotalMoney->setText(MoneyText(FCheckOut->DiscountedTotalMoney));
    EditPayByMemberCard->setText(MoneyText(FCheckOut->PayByMemberCard()));
    EditPayByCash1->setText(MoneyText(FCheckOut->PayByCash1()));
    lblSmallChange->setText(Format(u"抹零优惠：%.2f"_s, {FCheckOut->SmallChange}));
    // The small-change line is hidden while nothing is waived: a SmallChange of 0 hides it, while
    // 0.50 shows it as "抹零优惠：0.50".
    lblSmallChange->setVisible(FCheckOut->SmallChange != 0);
    ShowChange();
}

// The receipt shows the methods as they are chosen; the cash box is named after the one method paying.
void TDlgCheckout::TakePayChoice() {
    FCheckOut->PayChoice = PayMethodPanel->Choice();
    const TPayChoice& choice = FCheckOut->PayChoice;
    lblPayByCash1->setText(choice.SecondMethodID
                               ? u"两种方式支付"_s
                               : FCheckOut->PayMethods().NameOf(choice.MethodID) + u"支付"_s);
    // Only the receipt and the change are redrawn; the sums are not recomputed here.
    MemoBill->setPlainText(FCheckOut->GetBill());
    ShowChange();
}

void TDlgCheckout::ShowChange() {
    // Parsing of the typed cash, including empty or unreadable text, is left to
    // TCheckOut::ChangeText.
    EditChange->setText(FCheckOut->ChangeText(EditCashHanded->text()));
}

void TDlgCheckout::ShowMember() {
    const TMember& member = FCheckOut->Member();
    // A MemberID of 0 or below means a guest, and every label is then blanked rather than left
    // showing the last member.
    const bool shown = member.MemberID > 0;
    lblCardNo->setText(shown ? member.CardNo : QString());
    lblMemberName->setText(shown ? member.MemberName : QString());
    lblMemberLevelName->setText(shown ? member.MemberLevelName : QString());
    lblIdentityCardType->setText(shown ? member.IdentityCardType : QString());
    lblMobileNumber->setText(shown ? member.MobileNumber : QString());
    lblIdentityCardNumber->setText(shown ? member.IdentityCardNumber : QString());
    lblBalance->setText(shown ? Format(u"￥%.2f"_s, {member.Balance}) : QString());
    lblPoint->setText(shown ? Format(u"%d"_s, {member.Point}) : QString());
    lblCardState->setText(shown ? TCardState::StateText(member, TClock::Now()) : QString());
}

void TDlgCheckout::SwipeCard() {
    // memberID starts as the current member, and TakeMember receives it only when the card window
    // returns true.
    int memberID = FCheckOut->Member().MemberID;
    if (TLauncher::Instance().ShowMemberCard(memberID, FFirstChar)) TakeMember(memberID);
    // The typed-ahead character is used once; clearing it keeps a later click on the button from
    // replaying it.
    FFirstChar = QChar();
    // The money is recomputed whatever the card window answered, so the sums always match the
    // member now held.
    FCheckOut->ComputerMoney1();
    RefreshDisplay();
    // The receipt box carries the event filter, so with focus back on it the next keystroke again
    // reaches eventFilter.
    MemoBill->setFocus();
}

// The card window answers with the member it showed, or with nobody: the order is then a guest's. A member
// who cannot be read now leaves a guest too, never the member presented before.
void TDlgCheckout::TakeMember(int AMemberID) {
    if (AMemberID > 0 && FCheckOut->LoadMember(AMemberID)) return;
    // Only a failed load of a real ID is reported; an ID of 0 clears the member silently.
    if (AMemberID > 0) MsgBox->Show(this, FailureText(u"找不到会员卡, 请重试!"_s), MB_ICONERROR, QString());
    FCheckOut->ClearMember();
}

void TDlgCheckout::CancelSwipe() {
    FCheckOut->ClearMember();
    FCheckOut->ComputerMoney1();
    RefreshDisplay();
    MemoBill->setFocus();
}

void TDlgCheckout::TakeSmallChange() {
    TDlgSmallChange dialog(this);
    // The dialog gets the cash due before any waiver and the cash charged now: with 103.50 due and
    // 3.50 already waived it opens at 100.00.
    dialog.Bind(FCheckOut->PayByCash0(), FCheckOut->PayByCash0() - FCheckOut->SmallChange);
    // Cancelling leaves the earlier small change as it was.
    if (TModalRunner::Exec(dialog) != QDialog::Accepted) return;
    FCheckOut->SmallChange = dialog.SmallChange();
    RefreshDisplay();
    MemoBill->setFocus();
}

// The receipt stored and printed is the one the cashier sees, stamped with the moment of payment.
void TDlgCheckout::btnOKClick() {
    // The cash handed is checked before anything is written, and on a refusal its text is left
    // selected so that the next typing replaces it.
    if (const QString refusal = TCheckOut::CashHandedRefusal(EditCashHanded->text()); !refusal.isEmpty()) {
        MsgBox->Show(this, refusal, MB_ICONWARNING, QString());
        EditCashHanded->selectAll();
        EditCashHanded->setFocus();
        return;
    }
    // The dialog closes only when the checkout was committed or the order was already closed
    // elsewhere; every other outcome keeps it open for another try.
    switch (FCheckOut->Confirm()) {
        case TCheckOutResult::Committed:
            // The paid bill replaces the one shown before printing, because PrintReceipt prints
            // whatever the receipt box holds.
            MemoBill->setPlainText(FCheckOut->PaidBill());
            PrintReceipt();
            accept();
            return;
        case TCheckOutResult::AlreadyClosed:
            MsgBox->Show(this, u"这张单子已在别处结账，本次未收款。"_s, MB_ICONWARNING, QString());
            // Closed with accept although no money was taken, in line with the message shown.
            accept();
            return;
        case TCheckOutResult::CardRefused:
            MsgBox->Show(this, FCheckOut->CardRefusal(), MB_ICONERROR, QString());
            // Recomputed and redrawn so that the cashier sees the sums as they now stand before
            // confirming again.
            FCheckOut->ComputerMoney1();
            RefreshDisplay();
            return;
        case TCheckOutResult::PackagesUsedElsewhere:
            MsgBox->Show(this, u"会员的次卡刚在别处用过，剩余次数已重新读取，请核对后再结账。"_s,
                         MB_ICONWARNING, QString());
            FCheckOut->ComputerMoney1();
            RefreshDisplay();
            return;
        case TCheckOutResult::PaymentRefused:
            // The panel shows the refusal against the loaded methods; the sums stay as they were.
            PayMethodPanel->ShowRefusal(FCheckOut->PaymentRefusal(), FCheckOut->PayMethods());
            return;
        case TCheckOutResult::Failed:
            MsgBox->Show(this, FailureText(u"结账异常，请重启计算机再结账！"_s), MB_ICONERROR, QString());
            return;
    }
}

// The sale is committed whatever the printer does; a receipt that did not come out can be printed again
// from the stored one.
void TDlgCheckout::PrintReceipt() {
    // Nothing is printed when the system settings turn checkout printing off.
    if (!Sys->IsPrintCheckOut) return;
    // The receipt box's own text and font are printed, and any result other than Printed only
    // warns.
    if (TBillPrinter::PrintBill(*Sys, MemoBill->toPlainText(), MemoBill->font()) != TBillPrinter::Printed)
        MsgBox->Show(this,
                     u"结账已完成，但小票未能打印，请检查打印机。小票已随单保存，可在“统计报表”的“重打小票”中"
                     u"重新打印。"_s,
                     MB_ICONWARNING, QString());
}

// Input waiting when the dialog appears was typed before it was on screen (a second Enter meant for the
// order dialog): it is dropped, so that it never confirms the checkout, cancels it or presents a card.
void TDlgCheckout::setVisible(bool AVisible) {
    // Only a change from hidden to shown counts; a repeated show or a hide passes straight
    // through.
    const bool showing = AVisible && !isVisible();
    TBaseDlgMod::setVisible(AVisible);
    if (!showing) return;
    // The blocker lasts until the end of the function, so the events queued before the dialog
    // appeared are processed while it exists.
    TUserInputBlocker typedAhead;
    QCoreApplication::processEvents();
}

bool TDlgCheckout::eventFilter(QObject* AWatched, QEvent* AEvent) {
    // Only key presses are taken here; every other event goes to the base filter.
    if (AEvent->type() != QEvent::KeyPress) return TBaseDlgMod::eventFilter(AWatched, AEvent);
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Clicking the button sends Enter down the same path as a mouse click on OK, and returning
        // true stops the key here.
        btnOK->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        btnCancel->click();
        return true;
    }
    const QString text = key->text();
    // A single character above space counts as the first character of a card read and is handed to
    // the card window through FFirstChar, so a reader typing "1" opens the window with "1" already
    // passed; space, control keys and longer texts pass on.
    if (text.size() == 1 && text[0] > u' ') {
        FFirstChar = text[0];
        btnSwipeCard->click();
        FFirstChar = QChar();
        return true;
    }
    return TBaseDlgMod::eventFilter(AWatched, AEvent);
}
