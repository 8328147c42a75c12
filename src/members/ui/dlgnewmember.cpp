/*
 * Issues a new card in two steps. Leaving page 0 rejects a swiped code another card already holds.
 * Entering page 1 copies the code and, for a swiped card, proposes a number derived from it. On
 * page 1 the cashier fills in the member's data and may set a consumption password. Finish copies
 * the boxes into FMember, lets TMemberEdit refuse it by naming a column, and inserts it.
 * StartNewCard prepares FMember with the issue time and cashier before any input.
 */
#include "members/ui/dlgnewmember.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/clock.h"
#include "data/anydbfirebird.h"
#include "members/memberedit.h"
#include "members/memberprocedure.h"
#include "members/ui/memberinfopage.h"
#include "model/sys.h"
#include "widgets/enterkey.h"
#include "widgets/launcher.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TDlgNewMember::TDlgNewMember(QWidget* AParent) : TBaseDlgSteps(AParent) {
    setObjectName(u"DlgNewMember"_s);
    setWindowTitle(u"发放会员卡"_s);
    PageControlSteps->addTab(CreateSwipePage(), u"请刷卡"_s);
    PageControlSteps->addTab(CreateMemberPage(), u"会员信息"_s);
    lblStepBar->hide();
    StepManager.OnChangingTo[1] = [this](int, int, bool& AAllowChange) { LeavingSwipePage(AAllowChange); };
    StepManager.OnChangedTo[1] = [this](int, int) { EnteredMemberPage(); };
    BindSteps();
    // Any change of the swipe box, by card reader or by hand, marks the code as swiped until page
    // 1 is entered.
    connect(EditCardCode1, &QLineEdit::textChanged, this, [this] { IsSwipedCard = true; });
    OnEnterKey(EditCardCode1, [this] { btnNext->click(); });
    connect(btnPwd, &QPushButton::clicked, this, &TDlgNewMember::btnPwdClick);
    StartNewCard();
    EditCardCode1->setFocus();
}

QWidget* TDlgNewMember::CreateSwipePage() {
    EditCardCode1 = new TSwipeCardEdit;
    return SwipeCardPage(u"发放会员卡，请刷卡："_s, EditCardCode1);
}

QWidget* TDlgNewMember::CreateMemberPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* card = new QGroupBox(u"会员卡"_s);
    auto* form = new QFormLayout(card);
    EditCardCode = ReadOnlyBox();
    EditCardNo = new QLineEdit;
    EditMemberName = new QLineEdit;
    cbMemberLevel = new QComboBox;
    EditPwd = ReadOnlyBox();
    btnPwd = new QPushButton(u"输入消费密码"_s);
    btnPwd->setAutoDefault(false);
    auto* pwdRow = new QHBoxLayout;
    pwdRow->addWidget(EditPwd);
    pwdRow->addWidget(btnPwd);
    form->addRow(u"磁卡ID卡编码"_s, EditCardCode);
    form->addRow(u"会员卡号"_s, EditCardNo);
    form->addRow(u"会员姓名"_s, EditMemberName);
    form->addRow(u"会员级别"_s, cbMemberLevel);
    form->addRow(u"消费密码"_s, pwdRow);
    column->addWidget(card);
    auto* pages = new QTabWidget;
    PageInfo = new TMemberInfoPage;
    pages->addTab(PageInfo, u"个人信息"_s);
    PageValidity = new TValidityPage;
    pages->addTab(PageValidity, u"限期卡"_s);
    column->addWidget(pages);
    return page;
}

void TDlgNewMember::StartNewCard() {
    FillMemberLevelToCbo_DB(cbMemberLevel);
    // Falls back to the first level when filling left none chosen.
    if (cbMemberLevel->currentIndex() < 0 && cbMemberLevel->count() > 0) cbMemberLevel->setCurrentIndex(0);
    const TDateTime now = TClock::Now();
    FMember = TMember();
    // The member starts with no birth date, validity beginning and ending today, and no time
    // limit; the two pages show these defaults.
    FMember.MemberBirth = NullDateTime;
    FMember.BeginDateTime = FMember.EndDateTime = DateOf(now);
    FMember.IsTimeLimited = false;
    FMember.AppendDateTime = now;
    FMember.AppendEmp = Sys->CashierName;
    PageInfo->ShowMember(FMember);
    PageValidity->ShowMember(FMember);
}

void TDlgNewMember::LeavingSwipePage(bool& AAllowChange) {
    const QString code = EditCardCode1->CardCode();
    EditCardCode1->setText(code);
    // The trimmed card code is written back to the box first. An empty or free code lets the step
    // go on; a taken one stays on page 0 with its text selected.
    if (code.isEmpty() || TMemberEdit::CardCodeIsFree(*AnyDB, code, 0)) return;
    AAllowChange = false;
    EditCardCode1->selectAll();
    EditCardCode1->setFocus();
}

void TDlgNewMember::EnteredMemberPage() {
    const QString code = EditCardCode1->text();
    EditCardCode->setText(code);
    const QString cardNo = TMemberEdit::CardNoOfSwipedCode(code);
    // A proposed number replaces what is typed only after a fresh swipe, so going back and forth
    // keeps a number typed by hand.
    if (IsSwipedCard && !cardNo.isEmpty()) EditCardNo->setText(cardNo);
    IsSwipedCard = false;
    EditCardNo->selectAll();
    EditCardNo->setFocus();
}

void TDlgNewMember::btnPwdClick() {
    QString pwd;
    if (!TLauncher::Instance().InputNewPassword_Twice(pwd)) return;
    // Pwd keeps only asterisks of the password's length, for display, while the hash goes into
    // PwdMD5. A cancelled entry keeps any earlier password.
    FMember.Pwd = QString(pwd.size(), u'*');
    FMember.PwdMD5 = TMemberProcedure::GetPasswordMD5(pwd);
    EditPwd->setText(FMember.Pwd);
}

void TDlgNewMember::btnFinishClick() {
    FMember.CardCode = EditCardCode->text();
    FMember.CardNo = EditCardNo->text().trimmed();
    FMember.MemberName = EditMemberName->text().trimmed();
    FMember.MemberLevelName = cbMemberLevel->currentText();
    PageInfo->ReadInto(FMember);
    PageValidity->ReadInto(FMember);
    const QString refused = TMemberEdit::RefusedNewCard(*AnyDB, FMember);
    if (!refused.isEmpty()) {
        FocusRefusedBox(refused);
        return;
    }
    // A failed insert leaves everything typed in place, to be corrected or tried again.
    if (TMemberEdit::InsertNewCard(*AnyDB, FMember)) accept();
}

void TDlgNewMember::FocusRefusedBox(const QString& AColumn) {
    QWidget* box = PageInfo->BoxOfColumn(AColumn);
    if (!box) box = PageValidity->BoxOfColumn(AColumn);
    if (!box) {
        // This table maps columns found on neither page. Any other column, such as the card
        // number, focuses EditCardNo.
        const std::pair<QString, QWidget*> boxes[] = {
            {u"MemberName"_s, EditMemberName}, {u"MemberLevelName"_s, cbMemberLevel}, {u"Pwd"_s, btnPwd}};
        box = EditCardNo;
        for (const auto& [column, widget] : boxes) {
            if (column == AColumn) box = widget;
        }
    }
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
    box->setFocus();
}
