/*
 * Edits the holder data of an existing card. The constructor builds the card, balance and
 * loss-state groups and the tabbed personal and time-limit pages, then fills the level list;
 * BindMemberID must be called next to load FMember and show it. OK copies FMember, overlays what
 * the boxes hold, lets TMemberEdit refuse the change by naming a column, then writes it, closing
 * only when the update succeeds. Card number, points, balance and issue data are shown read-only
 * and pass through from FMember unchanged.
 */
#include "members/ui/dlgmodifymember.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/format.h"
#include "data/anydbfirebird.h"
#include "members/memberedit.h"
#include "members/ui/memberinfopage.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TDlgModifyMember::TDlgModifyMember(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgModifyMember"_s);
    setWindowTitle(u"会员卡"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(CreateCardGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(CreateMoneyGroup());
    right->addWidget(CreateLostGroup());
    top->addLayout(right);
    ContentLayout()->addLayout(top);
    ContentLayout()->addWidget(CreateInfoPages());
    // Filled before BindMemberID, so the member's level can be looked up in the list.
    FillMemberLevelToCbo_DB(cbMemberLevel);
}

QWidget* TDlgModifyMember::CreateCardGroup() {
    auto* group = new QGroupBox(u"会员卡"_s);
    auto* form = new QFormLayout(group);
    EditCardCode = new TSwipeCardEdit;
    EditCardNo = ReadOnlyBox();
    EditMemberName = new QLineEdit;
    cbMemberLevel = new QComboBox;
    form->addRow(u"磁卡ID卡编码"_s, EditCardCode);
    form->addRow(u"会员卡号"_s, EditCardNo);
    form->addRow(u"会员姓名"_s, EditMemberName);
    form->addRow(u"会员级别"_s, cbMemberLevel);
    return group;
}

QWidget* TDlgModifyMember::CreateMoneyGroup() {
    auto* group = new QGroupBox(u"余额与积分"_s);
    auto* form = new QFormLayout(group);
    EditPoint = ReadOnlyBox();
    EditBalance = ReadOnlyBox();
    form->addRow(u"卡内积分"_s, EditPoint);
    form->addRow(u"卡内余额"_s, EditBalance);
    return group;
}

QWidget* TDlgModifyMember::CreateLostGroup() {
    auto* group = new QGroupBox(u"挂失状态"_s);
    auto* column = new QVBoxLayout(group);
    rbNormal = new QRadioButton(u"正常，可以使用"_s);
    rbLost = new QRadioButton(u"挂失中，禁止使用"_s);
    column->addWidget(rbNormal);
    column->addWidget(rbLost);
    return group;
}

QWidget* TDlgModifyMember::CreateInfoPages() {
    auto* pages = new QTabWidget;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    PageInfo = new TMemberInfoPage;
    column->addWidget(PageInfo);
    auto* issued = new QFormLayout;
    EditAppendEmp = ReadOnlyBox();
    EditAppendDateTime = ReadOnlyBox();
    issued->addRow(u"发 卡 人"_s, EditAppendEmp);
    issued->addRow(u"发卡时间"_s, EditAppendDateTime);
    column->addLayout(issued);
    pages->addTab(page, u"个人信息"_s);
    PageValidity = new TValidityPage;
    pages->addTab(PageValidity, u"限期卡"_s);
    return pages;
}

bool TDlgModifyMember::BindMemberID(int AMemberID) {
    FMemberID = AMemberID;
    // FMemberID is set even when loading fails; the boxes then keep what they held.
    if (!FMember.LoadByMemberID(*AnyDB, AMemberID)) return false;
    EditCardCode->setText(FMember.CardCode);
    EditCardNo->setText(FMember.CardNo);
    EditMemberName->setText(FMember.MemberName);
    // A level renamed or removed since still shows as the member's.
    if (cbMemberLevel->findText(FMember.MemberLevelName) < 0) cbMemberLevel->addItem(FMember.MemberLevelName);
    cbMemberLevel->setCurrentText(FMember.MemberLevelName);
    EditPoint->setText(QString::number(FMember.Point));
    // Balance is shown with two decimals, e.g. 12.5 as 12.50.
    EditBalance->setText(FormatFloat(u"0.00"_s, FMember.Balance));
    (FMember.IsLost ? rbLost : rbNormal)->setChecked(true);
    PageInfo->ShowMember(FMember);
    PageValidity->ShowMember(FMember);
    EditAppendEmp->setText(FMember.AppendEmp);
    EditAppendDateTime->setText(FormatDateTime(u"yyyy-mm-dd hh:nn"_s, FMember.AppendDateTime));
    return true;
}

void TDlgModifyMember::btnOKClick() {
    // Starting from the loaded FMember keeps MemberID, card number, balance, points and issue
    // data, which no box edits.
    TMember edited = FMember;
    edited.CardCode = EditCardCode->CardCode();
    edited.MemberName = EditMemberName->text().trimmed();
    edited.MemberLevelName = cbMemberLevel->currentText();
    edited.IsLost = rbLost->isChecked();
    PageInfo->ReadInto(edited);
    PageValidity->ReadInto(edited);
    const QString refused = TMemberEdit::RefusedChange(*AnyDB, edited);
    if (!refused.isEmpty()) {
        FocusRefusedBox(refused);
        return;
    }
    // A failed update leaves the dialog open with everything typed.
    if (TMemberEdit::UpdateMemberData(*AnyDB, edited)) accept();
}

// Finds the box for a refused column by trying the personal page first, then the time-limit page.
// Failing both, MemberName goes to the name box and any other column to the card code box. A line
// edit also has its text selected for overtyping.
void TDlgModifyMember::FocusRefusedBox(const QString& AColumn) {
    QWidget* box = PageInfo->BoxOfColumn(AColumn);
    if (!box) box = PageValidity->BoxOfColumn(AColumn);
    if (!box) box = AColumn == u"MemberName"_s ? static_cast<QWidget*>(EditMemberName) : EditCardCode;
    if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
    box->setFocus();
}
