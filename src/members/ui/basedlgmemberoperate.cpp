/*
 * Builds the shared frame of a member dialog: two look-up tabs (card swipe or keyword), a
 * read-only group showing the member held in QueryMember, and an empty operation group that a
 * derived dialog fills through OperationLayout. A look-up first refuses text the shop's code page
 * cannot encode, then opens QueryMember through TMemberLookup, and SettleMatches acts on the row
 * count: one row is kept, none gives a warning, several let the cashier choose. Every change to
 * QueryMember's data or current row repaints the member group through DisplayMember. While the
 * dialog is shown it filters the application's events, so Enter runs the look-up of the focused
 * box and leaving a filled card box looks the card up.
 */
#include "members/ui/basedlgmemberoperate.h"
#include "members/ui/memberinfopage.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/ansi.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/dataset/datasetutils.h"
#include "members/cardstate.h"
#include "members/memberlookup.h"
#include "members/ui/dlgselectmoremember.h"
#include "widgets/launcher.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

QString FieldText(const TDataSet& AQuery, const QString& AName) {
    return GetFieldText(AQuery.FindField(AName));
}

// Puts the focus into the first box of AGroup the cashier types into, its text selected so that typing
// replaces the "0" it starts with.
void FocusFirstInputOf(QWidget* AGroup) {
    // An editable combo box counts through its inner line edit, and read-only display boxes are
    // passed over. The first box that qualifies takes the focus, and nothing happens when the
    // group has no input box.
    for (QWidget* child : AGroup->findChildren<QWidget*>()) {
        auto* edit = qobject_cast<QLineEdit*>(child);
        if (auto* combo = qobject_cast<QComboBox*>(child); combo && combo->isEditable())
            edit = combo->lineEdit();
        if (!edit || edit->isReadOnly()) continue;
        edit->setFocus();
        edit->selectAll();
        return;
    }
}

// One look-up page: what to enter, the box and the button that looks it up.
QWidget* LookupPage(const QString& ALabel, QLineEdit* ABox, QPushButton* AButton) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->addWidget(new QLabel(ALabel));
    row->addWidget(ABox);
    row->addWidget(AButton);
    return page;
}

}  // namespace

// The Create calls must run before the connects, because the connects read the button pointers
// those calls create. The order of addWidget stacks the look-up tabs, then the member group, then
// the operation group, from top to bottom.
TBaseDlgMemberOperate::TBaseDlgMemberOperate(QWidget* AParent) : TBaseDlgMod(AParent) {
    ContentLayout()->addWidget(CreateLookupPages());
    ContentLayout()->addWidget(CreateMemberGroup());
    gbOperation = new QGroupBox;
    FOperationLayout = new QVBoxLayout(gbOperation);
    ContentLayout()->addWidget(gbOperation);
    connect(btnSwipeOK, &QPushButton::clicked, this, &TBaseDlgMemberOperate::btnSwipeOKClick);
    connect(btnFind, &QPushButton::clicked, this, &TBaseDlgMemberOperate::btnFindClick);
    connect(btnHistory, &QPushButton::clicked, this, &TBaseDlgMemberOperate::btnHistoryClick);
    // Both a reload and a move to another row, such as choosing among several matches, repaint the
    // member boxes.
    connect(&QueryMember, &TDataSet::DataChanged, this, &TBaseDlgMemberOperate::DisplayMember);
    connect(&QueryMember, &TDataSet::CurrentChanged, this, &TBaseDlgMemberOperate::DisplayMember);
}

QWidget* TBaseDlgMemberOperate::CreateLookupPages() {
    pcLookup = new QTabWidget;
    EditCardCode = new TSwipeCardEdit;
    btnSwipeOK = new QPushButton(u"刷卡确定"_s);
    EditKey = new QLineEdit;
    btnFind = new QPushButton(u"查 找"_s);
    pcLookup->addTab(LookupPage(u" 请刷卡，或者输入会员卡号"_s, EditCardCode, btnSwipeOK), u"请刷卡"_s);
    pcLookup->addTab(LookupPage(u"请输入关键词"_s, EditKey, btnFind), u"查找会员"_s);
    // Page 0 is the card tab and page 1 the keyword tab. The cast gives both branches of the
    // conditional the same type.
    connect(pcLookup, &QTabWidget::currentChanged, this,
            [this](int APage) { (APage == 0 ? static_cast<QWidget*>(EditCardCode) : EditKey)->setFocus(); });
    return pcLookup;
}

QGroupBox* TBaseDlgMemberOperate::CreateMemberGroup() {
    gbMember = new QGroupBox(u"会员信息"_s);
    auto* form = new QFormLayout(gbMember);
    // Each caption is paired with the member pointer that receives its box, so one loop both adds
    // the rows and sets the fields.
    const std::pair<QString, QLineEdit**> rows[] = {
        {u"会员卡号"_s, &EditCardNo},    {u"会员姓名"_s, &EditMemberName}, {u"会员级别"_s, &EditMemberLevel},
        {u"卡内余额"_s, &EditBalance},   {u"积分"_s, &EditPoint},          {u"卡状态"_s, &EditCardState},
        {u"备注"_s, &EditMemberRemarks},
    };
    for (const auto& [label, box] : rows) form->addRow(label, *box = ReadOnlyBox());
    btnHistory = new QPushButton(u"历史记录查询"_s);
    // The empty label puts the button in the field column, under the boxes.
    form->addRow(QString(), btnHistory);
    return gbMember;
}

// FMemberID keeps the given id even when it is 0 or below. For a real member, the look-up tabs are
// hidden and adjustSize shrinks the dialog before loading. The focus then goes to the operation
// group, so that group needs its input boxes before this call for the focus to land.
void TBaseDlgMemberOperate::InitByMemberID(int AMemberID) {
    FMemberID = AMemberID;
    if (AMemberID <= 0) {
        EditCardCode->setFocus();
        return;
    }
    pcLookup->hide();
    adjustSize();
    TMemberLookup::OpenByMemberID(*AnyDB, QueryMember, AMemberID);
    FocusFirstInputOf(gbOperation);
}

// This gives 0 both when QueryMember is closed and when it is open but empty, so callers need no
// separate check.
int TBaseDlgMemberOperate::CurrentMemberID() const {
    if (!QueryMember.Active() || QueryMember.RecordCount() == 0) return 0;
    return QueryMember.FieldByName(u"MemberID"_s)->AsInteger();
}

// When no member is shown, this returns a default-constructed TMember.
TMember TBaseDlgMemberOperate::ShownMember() const {
    TMember member;
    if (CurrentMemberID() != 0) member.ReadFromDataset(QueryMember);
    return member;
}

// Every box is blanked when no member is shown, so a failed or cancelled search leaves no earlier
// member on screen.
void TBaseDlgMemberOperate::DisplayMember() {
    const bool shown = CurrentMemberID() != 0;
    EditCardNo->setText(shown ? FieldText(QueryMember, u"CardNo"_s) : QString());
    EditMemberName->setText(shown ? FieldText(QueryMember, u"MemberName"_s) : QString());
    EditMemberLevel->setText(shown ? FieldText(QueryMember, u"MemberLevelName"_s) : QString());
    EditBalance->setText(shown ? FormatFloat(u"￥0.00"_s, QueryMember.FieldByName(u"Balance"_s)->AsFloat())
                               : QString());
    EditPoint->setText(shown ? QString::number(QueryMember.FieldByName(u"Point"_s)->AsInteger()) : QString());
    // The state text uses the current clock. A card with a non-empty refusal gets red, bold state
    // text.
    const bool refused = shown && !TCardState::Refusal(ShownMember()).isEmpty();
    EditCardState->setText(shown ? TCardState::StateText(ShownMember(), TClock::Now()) : QString());
    EditCardState->setStyleSheet(refused ? u"color: red; font-weight: bold;"_s : QString());
    EditMemberRemarks->setText(shown ? FieldText(QueryMember, u"MemberRemarks"_s) : QString());
}

bool TBaseDlgMemberOperate::ShownCardRefused() {
    const QString refusal = TCardState::Refusal(ShownMember());
    // An empty refusal text means the card may be used.
    if (refusal.isEmpty()) return false;
    MsgBox->Show(this, refusal, MB_ICONERROR, QString());
    return true;
}

void TBaseDlgMemberOperate::btnSwipeOKClick() {
    if (EditCardCode->text().trimmed().isEmpty()) {
        EditCardCode->setFocus();
        return;
    }
    // The encoding check runs before the database is asked, so a "?" never reaches the search.
    if (RefusedAsUnsearchable(EditCardCode, u"会员卡号"_s)) return;
    const bool opened = TMemberLookup::OpenByCard(*AnyDB, QueryMember, EditCardCode->CardCode());
    // A found card moves the focus through the overridable FocusAfterCardFound.
    if (SettleMatches(opened, EditCardCode)) FocusAfterCardFound();
}

void TBaseDlgMemberOperate::btnFindClick() {
    const QString key = EditKey->text().trimmed();
    if (key.isEmpty()) {
        EditKey->setFocus();
        return;
    }
    if (RefusedAsUnsearchable(EditKey, u"关键词"_s)) return;
    const bool opened = TMemberLookup::OpenByKeyword(*AnyDB, QueryMember, key);
    // FocusAfterKeywordSearch is called whatever the outcome and gets whether one member is now
    // shown.
    FocusAfterKeywordSearch(SettleMatches(opened, EditKey));
}

// A character the shop's code page lacks would reach the database as "?" and find the wrong members.
bool TBaseDlgMemberOperate::RefusedAsUnsearchable(QLineEdit* ABox, const QString& ACaption) {
    if (Ansi::CanEncode(ABox->text())) return false;
    MsgBox->Show(this, ACaption + u"里有无法识别的字符，不能查找，请重新输入。"_s, MB_ICONWARNING, QString());
    ABox->selectAll();
    ABox->setFocus();
    return true;
}

bool TBaseDlgMemberOperate::SettleMatches(bool AOpened, QLineEdit* ABox) {
    // A refused open counts as zero matches. With three rows, for example, the chooser opens on
    // QueryMember. Accepting returns true, and cancelling closes QueryMember, so CurrentMemberID
    // becomes 0.
    const int count = AOpened ? QueryMember.RecordCount() : 0;
    if (count == 1) {
        ABox->clear();
        return true;
    }
    if (count == 0) {
        MsgBox->Show(this, u"找不到会员卡, 请重试!"_s, MB_ICONWARNING, QString());
        // With no match, the card box is emptied for the next swipe, while a keyword stays
        // selected for editing.
        if (ABox == EditCardCode) ABox->clear();  // a keyword stays, to be corrected
        ABox->selectAll();
        ABox->setFocus();
        return false;
    }
    TDlgSelectMoreMember chooser(this);
    chooser.BindDataSet(QueryMember);
    const bool chosen = TModalRunner::Exec(chooser) == QDialog::Accepted;
    if (!chosen) QueryMember.Close();
    ABox->clear();
    if (!chosen) ABox->setFocus();
    return chosen;
}

void TBaseDlgMemberOperate::btnHistoryClick() {
    TLauncher::Instance().ShowMemberHistory_ByDataSet(QueryMember);
}

void TBaseDlgMemberOperate::FocusAfterCardFound() {
    FocusFirstInputOf(gbOperation);
}

void TBaseDlgMemberOperate::FocusAfterKeywordSearch(bool) {
    EditKey->setFocus();
}

// Enter in the card box clicks swipe, Enter in the keyword box clicks find, and Enter anywhere
// else clicks OK. Returning true consumes the key, so the focused control never sees Enter. Any
// other key returns false and passes on.
bool TBaseDlgMemberOperate::PreviewKey(QKeyEvent* AEvent) {
    if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter) return false;
    if (EditCardCode->hasFocus())
        btnSwipeOK->click();
    else if (EditKey->hasFocus())
        btnFind->click();
    else
        btnOK->click();
    return true;
}

bool TBaseDlgMemberOperate::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AEvent->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(AWatched);
        // The filter sits on the whole application, so only presses aimed at this dialog or its
        // children are previewed, and other windows keep their keys.
        if (widget && (widget == this || isAncestorOf(widget)) && PreviewKey(static_cast<QKeyEvent*>(AEvent)))
            return true;
    } else if (AEvent->type() == QEvent::FocusOut && AWatched == EditCardCode &&
               !EditCardCode->text().isEmpty()) {
        // Leaving a card box with text in it looks the card up; queued, so the focus change completes first.
        QMetaObject::invokeMethod(btnSwipeOK, &QPushButton::click, Qt::QueuedConnection);
    }
    // A FocusOut also reaches the base filter after the queued click.
    return TBaseDlgMod::eventFilter(AWatched, AEvent);
}

// Keys are previewed before any control of the dialog sees them, so a swipe finds the card box
// wherever the focus is.
void TBaseDlgMemberOperate::showEvent(QShowEvent* AEvent) {
    // The filter is installed on each show and removed on each hide, so it acts only while the
    // dialog is visible.
    qApp->installEventFilter(this);
    TBaseDlgMod::showEvent(AEvent);
}

void TBaseDlgMemberOperate::hideEvent(QHideEvent* AEvent) {
    qApp->removeEventFilter(this);
    TBaseDlgMod::hideEvent(AEvent);
}
