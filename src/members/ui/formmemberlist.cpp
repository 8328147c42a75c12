/*
 * Shows members in a grid that FList fills page by page over QueryMember, chosen by a guide tree
 * of levels, by a swiped or typed card code, or by a keyword. Buttons act on the grid's current
 * member through WithMember. It passes the member ID to a launcher call, and when that call
 * reports a change, Relocate reopens the list at that member. While shown, the window filters the
 * application's key presses, and scrolling to either edge reads more rows.
 */
#include "members/ui/formmemberlist.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "core/ansi.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "members/cardpassword.h"
#include "members/member.h"
#include "members/ui/dlgcardpassword.h"
#include "model/memberlevel.h"
#include "model/sys.h"
#include "widgets/datasettablemodel.h"
#include "widgets/enterkey.h"
#include "widgets/launcher.h"
#include "widgets/msgbox.h"
#include "widgets/procedure.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// With no level list loaded, the tree is built from no names.
QStringList LevelNames() {
    QStringList names;
    if (MemberLevelList) {
        for (const auto& level : *MemberLevelList) names << level->MemberLevelName;
    }
    return names;
}

// "真的要…吗？" with the card's number and name below; true on Yes.
bool Confirmed(QWidget* AOwner, const QString& AQuestion, const TMember& AMember) {
    // The question is followed by a blank line, then the card number and the member name.
    const QString text =
        Format(AQuestion + u"\r\n\r\n会员卡号：%s\r\n会员姓名：%s"_s, {AMember.CardNo, AMember.MemberName});
    return MsgBox->Show(AOwner, text, MB_YESNO | MB_ICONQUESTION, QString()) == IDYES;
}

}  // namespace

TFormMemberList::TFormMemberList(QWidget* AParent) : QDialog(AParent), FGuide(nullptr) {
    setObjectName(u"FormMemberList"_s);
    setWindowTitle(u"会员卡列表"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(1100, 640);
    tvMemberGuide = new QTreeWidget;
    tvMemberGuide->setHeaderHidden(true);
    tvMemberGuide->setFixedWidth(150);
    FGuide = TtvMemberGuide_Helper(tvMemberGuide);
    DBGridMember = new QTableView;
    TDataSetTableModel::Attach(DBGridMember, &QueryMember);
    auto* middle = new QHBoxLayout;
    middle->addWidget(tvMemberGuide);
    middle->addWidget(DBGridMember, 1);
    middle->addWidget(CreateButtons());
    auto* column = new QVBoxLayout(this);
    column->addWidget(CreateSearchPage());
    column->addLayout(middle, 1);

    connect(tvMemberGuide, &QTreeWidget::itemSelectionChanged, this, &TFormMemberList::TreeSelectionChanged);
    connect(DBGridMember, &QTableView::doubleClicked, this, &TFormMemberList::btnModifyClick);
    // Queued: a reload moves the scroll bar too, and the list reads on only once the reload is done.
    connect(DBGridMember->verticalScrollBar(), &QScrollBar::valueChanged, this, &TFormMemberList::FetchAtEdge,
            Qt::QueuedConnection);
    connect(btnSwipeFind, &QPushButton::clicked, this, &TFormMemberList::btnSwipeFindClick);
    connect(btnKeyFind, &QPushButton::clicked, this, &TFormMemberList::btnKeyFindClick);
    // Enter in either box runs the same search as the button next to it.
    OnEnterKey(EditCardCode, [this] { btnSwipeFindClick(); });
    OnEnterKey(EditKey, [this] { btnKeyFindClick(); });

    // The tree is built first, and selecting its first node opens the list, so the window opens
    // with the first guide's members.
    FGuide.BuildTree(LevelNames());
    SelectFirstNode();
}

QWidget* TFormMemberList::CreateSearchPage() {
    auto* pages = new QTabWidget;
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    EditCardCode = new TSwipeCardEdit;
    btnSwipeFind = new QPushButton(u"查 找"_s);
    EditKey = new QLineEdit;
    btnKeyFind = new QPushButton(u"查 找"_s);
    row->addWidget(new QLabel(u" 请刷卡，或者输入会员卡号"_s));
    row->addWidget(EditCardCode);
    row->addWidget(btnSwipeFind);
    row->addSpacing(24);
    row->addWidget(new QLabel(u"请输入关键词"_s));
    row->addWidget(EditKey);
    row->addWidget(btnKeyFind);
    row->addStretch();
    pages->addTab(page, u"查找会员卡"_s);
    // The tab page's height is fixed to its hint, so the grid row gets all the extra height.
    pages->setFixedHeight(pages->sizeHint().height());
    return pages;
}

QWidget* TFormMemberList::CreateButtons() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    const std::pair<QString, QPushButton**> buttons[] = {
        {u"发放会员卡"_s, &btnNewMember}, {u"修改信息"_s, &btnModify},     {u"修改密码"_s, &btnPassword},
        {u"挂失/取消"_s, &btnLoss},       {u"换卡补卡"_s, &btnChangeCard}, {u"删除会员卡"_s, &btnDelete},
        {u"充值"_s, &btnPutMoney},        {u"临时扣款"_s, &btnDeduct},     {u"购买次卡"_s, &btnSellPackage},
        {u"明细记录"_s, &btnHistory},
    };
    // Each entry holds the address of a button field, so the loop stores every new button in its
    // field before the connects below use it.
    for (const auto& [caption, button] : buttons) {
        *button = new QPushButton(caption);
        (*button)->setAutoDefault(false);
        column->addWidget(*button);
    }
    column->addStretch();
    connect(btnNewMember, &QPushButton::clicked, this, &TFormMemberList::btnNewMemberClick);
    connect(btnModify, &QPushButton::clicked, this, &TFormMemberList::btnModifyClick);
    connect(btnPassword, &QPushButton::clicked, this, &TFormMemberList::btnPasswordClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFormMemberList::btnDeleteClick);
    // Each launcher call returns true when the member changed, and WithMember then reopens the
    // list at that member.
    connect(btnLoss, &QPushButton::clicked, this, [this] {
        WithMember(
            [](int AMemberID) { return TLauncher::Instance().MemberOperate_ReportLossCard(AMemberID); });
    });
    connect(btnChangeCard, &QPushButton::clicked, this, [this] {
        WithMember([](int AMemberID) { return TLauncher::Instance().MemberOperate_ChangeCard(AMemberID); });
    });
    connect(btnPutMoney, &QPushButton::clicked, this, [this] {
        WithMember([](int AMemberID) { return TLauncher::Instance().MemberOperate_PutMoney(AMemberID); });
    });
    connect(btnDeduct, &QPushButton::clicked, this, [this] {
        WithMember([](int AMemberID) { return TLauncher::Instance().DeductMoney_ByMemberID(AMemberID); });
    });
    connect(btnSellPackage, &QPushButton::clicked, this, [this] {
        WithMember([](int AMemberID) { return TLauncher::Instance().SellPackage(AMemberID); });
    });
    connect(btnHistory, &QPushButton::clicked, this, [this] {
        // History only shows records, so it returns false and the list is not reloaded.
        WithMember([](int AMemberID) {
            TLauncher::Instance().ShowMemberHistory(AMemberID);
            return false;
        });
    });
    return panel;
}

int TFormMemberList::CurrentMemberID() const {
    // 0 means no member, either because the query is closed or because it has no current record;
    // callers treat 0 as nothing selected.
    if (!QueryMember.Active() || QueryMember.RecNo() < 0) return 0;
    return QueryMember.FieldByName(u"MemberID"_s)->AsInteger();
}

void TFormMemberList::SelectFirstNode() {
    QTreeWidgetItem* first = tvMemberGuide->topLevelItem(0);
    // If the first node is already selected, setCurrentItem would change no selection and emit
    // nothing, so the list is opened directly.
    if (first && first->isSelected()) {
        TreeSelectionChanged();
        return;
    }
    tvMemberGuide->setCurrentItem(first);
}

void TFormMemberList::TreeSelectionChanged() {
    const QList<QTreeWidgetItem*> selected = tvMemberGuide->selectedItems();
    const std::optional<TMemberGuideData> guide =
        selected.isEmpty() ? std::nullopt : TtvMemberGuide_Helper::GuideOf(selected.first());
    // An empty selection, such as the one a search leaves by clearing the tree, or a node with no
    // guide data, opens nothing.
    if (!guide) return;
    FList.SelectGuide(*guide, TClock::Now());
    OpenList();
}

void TFormMemberList::OpenList() {
    FList.Open(*AnyDB, QueryMember);
    // FCaptioned limits the translation to the first open that returns fields.
    if (FCaptioned || QueryMember.FieldCount() == 0) return;
    FCaptioned = true;
    LangDataSetMan->TranslateDataSet(QueryMember, u"FormMemberList\\\\t_Member"_s);
}

void TFormMemberList::FetchAtEdge() {
    const QScrollBar* bar = DBGridMember->verticalScrollBar();
    // Both edges are checked, so a list opened away from its start can read on in either
    // direction.
    if (bar->value() == bar->maximum() && FList.HasMore()) FList.FetchMore(*AnyDB, QueryMember);
    if (bar->value() == bar->minimum() && FList.HasEarlier()) FetchEarlierKeepingView();
}

// Rows put in front would take the place on screen of the ones the cashier looks at: the view moves down
// with them, so that scrolling up goes on through the rows just read.
void TFormMemberList::FetchEarlierKeepingView() {
    // The top visible row and the row count are kept so the view can shift by the number of rows
    // put in front. For example, with top row 0, 50 rows before and 100 after, the view scrolls to
    // row 50, which holds the same member.
    const int topRow = DBGridMember->rowAt(0);
    const int before = QueryMember.RecordCount();
    // If no rows were added, or no row is at the top of the view, the view is left where it is.
    if (!FList.FetchEarlier(*AnyDB, QueryMember) || topRow < 0) return;
    // The view would lay the new rows out only later, keeping the scroll bar too short to reach them.
    DBGridMember->doItemsLayout();
    const QModelIndex top = DBGridMember->model()->index(topRow + QueryMember.RecordCount() - before, 0);
    DBGridMember->scrollTo(top, QAbstractItemView::PositionAtTop);
}

bool TFormMemberList::RefusedAsUnsearchable(QLineEdit* ABox) {
    // Text that the ANSI encoding cannot hold is refused before any search, and its text is
    // selected so it can be retyped.
    if (Ansi::CanEncode(ABox->text())) return false;
    MsgBox->Show(this, u"查找内容里有无法识别的字符，不能查找，请重新输入。"_s, MB_ICONWARNING, QString());
    ABox->selectAll();
    ABox->setFocus();
    return true;
}

void TFormMemberList::btnSwipeFindClick() {
    // Clearing the tree empties its selection, so TreeSelectionChanged opens nothing and this
    // search opens the list itself.
    tvMemberGuide->clearSelection();
    const QString code = EditCardCode->CardCode();
    // An empty code goes back to the first guide node instead of searching.
    if (code.isEmpty()) {
        SelectFirstNode();
        return;
    }
    if (RefusedAsUnsearchable(EditCardCode)) return;
    FList.SelectCard(code);
    OpenList();
    if (QueryMember.IsEmpty()) MsgBox->Show(this, u"找不到会员卡，请重新刷卡"_s, MB_ICONERROR, QString());
    // The box and its tick count list are emptied so the next swipe starts fresh.
    EditCardCode->clear();
    EditCardCode->ClearTickCountList();
    EditCardCode->setFocus();
}

void TFormMemberList::btnKeyFindClick() {
    tvMemberGuide->clearSelection();
    const QString key = EditKey->text().trimmed();
    if (key.isEmpty()) {
        SelectFirstNode();
        return;
    }
    if (RefusedAsUnsearchable(EditKey)) return;
    FList.SelectKeyword(key);
    OpenList();
    if (QueryMember.IsEmpty()) MsgBox->Show(this, u"找不到会员卡，请重新查找"_s, MB_ICONERROR, QString());
    // The keyword stays, selected, so typing a new one replaces it.
    EditKey->selectAll();
    EditKey->setFocus();
}

void TFormMemberList::WithMember(const std::function<bool(int AMemberID)>& AOperation) {
    const int memberID = CurrentMemberID();
    if (memberID == 0) {
        TProcedure::ShowHintText(DBGridMember, u"请先选中记录！"_s, MB_ICONWARNING);
        return;
    }
    DBGridMember->setFocus();
    if (AOperation(memberID)) Relocate(memberID);
}

void TFormMemberList::Relocate(int AMemberID) {
    // The current list is reopened at the member first. If that fails for a member ID above 0, the
    // first node is made current with its signals blocked so TreeSelectionChanged does not open
    // the list too. Then the empty guide data is selected and the list is reopened at the member.
    if (FList.ReopenAt(*AnyDB, QueryMember, AMemberID) || AMemberID <= 0) return;
    tvMemberGuide->blockSignals(true);
    tvMemberGuide->setCurrentItem(tvMemberGuide->topLevelItem(0));
    tvMemberGuide->blockSignals(false);
    FList.SelectGuide(TMemberGuideData{}, TClock::Now());
    FList.ReopenAt(*AnyDB, QueryMember, AMemberID);
}

void TFormMemberList::btnNewMemberClick() {
    DBGridMember->setFocus();
    // Only an ID above 0 is relocated to.
    const int memberID = TLauncher::Instance().NewMember();
    if (memberID > 0) Relocate(memberID);
}

void TFormMemberList::btnModifyClick() {
    WithMember([](int AMemberID) { return TLauncher::Instance().ModifyMember(AMemberID); });
}

void TFormMemberList::btnPasswordClick() {
    WithMember([this](int AMemberID) {
        TMember member;
        member.ReadFromDataset(QueryMember);
        if (!Confirmed(this, u"真的要修改会员卡的消费密码吗？"_s, member)) return false;
        // The password asked is the one stored now: another desk may have changed it since the list was read.
        member.LoadByMemberID(*AnyDB, AMemberID);
        TCardPassword password(*Sys);
        if (!TDlgCardPassword::Open(this, password, member)) return false;
        QString pwd;
        if (!TLauncher::Instance().InputNewPassword_Twice(pwd)) return false;
        // Both the update and the commit must succeed; if either fails, the transaction is rolled
        // back and no hint is shown.
        if (!TMember::T_UpdatePassword(*AnyDB, AMemberID, pwd) || !AnyDB->CommitTrans()) {
            AnyDB->RollbackTrans();
            return false;
        }
        TProcedure::ShowHintText(DBGridMember, u"密码修改成功, 请牢记!"_s, MB_ICONINFORMATION);
        // Returns false so WithMember does not relocate after a password change.
        return false;
    });
}

void TFormMemberList::btnDeleteClick() {
    WithMember([this](int AMemberID) {
        TMember member;
        member.ReadFromDataset(QueryMember);
        if (!Confirmed(this, u"真的要删除该会员吗？"_s, member)) return false;
        AnyDB->ClearParamsAndSqlText();
        if (!AnyDB->DoDelete(u"t_Member"_s, u"MemberID"_s, AMemberID) || !AnyDB->CommitTrans()) {
            const QString reason = AnyDB->LastErrorExplained();
            AnyDB->RollbackTrans();
            MsgBox->Show(this, reason, MB_ICONERROR, QString());
            return false;
        }
        // The row after the deleted one takes its place; after the last row, the one before it.
        const int row = QueryMember.RecNo();
        // For example, row 4 of 10 moves to row 5, and the last row, 9 of 10, moves to row 8. A
        // sole row 0 of 1 gives -1, so neighbourID stays 0 and Relocate does no fallback.
        const int neighbour = row + 1 < QueryMember.RecordCount() ? row + 1 : row - 1;
        int neighbourID = 0;
        if (neighbour >= 0) {
            // Moving the dataset to the neighbour only reads its ID; Relocate reopens the list at
            // it.
            QueryMember.SetRecNo(neighbour);
            neighbourID = CurrentMemberID();
        }
        Relocate(neighbourID);
        // Returns false because Relocate has already run here.
        return false;
    });
}

bool TFormMemberList::PreviewKey(QKeyEvent* AEvent) {
    // box is the search box that has the focus, or null if neither has it.
    QLineEdit* box = EditCardCode->hasFocus() ? static_cast<QLineEdit*>(EditCardCode)
                     : EditKey->hasFocus()    ? EditKey
                                              : nullptr;
    // Escape first empties a search box that holds text; a second Escape, or one pressed
    // elsewhere, closes the window.
    if (AEvent->key() == Qt::Key_Escape) {
        if (box && !box->text().isEmpty())
            box->clear();
        else
            close();
        return true;
    }
    // Keys typed into a search box, and Enter, are left to their controls, as are non-printable
    // keys below.
    if (box || AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) return false;
    const QString text = AEvent->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    // A printable key typed elsewhere starts a new card code: it replaces the box's text and the
    // cursor goes to the end, so the rest of a swipe follows it.
    EditCardCode->setFocus();
    EditCardCode->setText(text);
    EditCardCode->setCursorPosition(int(EditCardCode->text().size()));
    return true;
}

// The grid holds the pages read so far: Ctrl+Home and Ctrl+End go to the list's first and last members, not
// to the first and last rows read.
bool TFormMemberList::GoToListEdge(QKeyEvent* AEvent) {
    // Only works with Ctrl held and the grid focused.
    if (!AEvent->modifiers().testFlag(Qt::ControlModifier) || !DBGridMember->hasFocus()) return false;
    // Ctrl+Home reopens from the list's start only when earlier rows are still unread, and
    // Ctrl+End opens at the end only when more rows remain. Otherwise the key falls through to the
    // grid, whose own handling reaches the rows already read.
    if (AEvent->key() == Qt::Key_Home && FList.HasEarlier())
        FList.Open(*AnyDB, QueryMember);
    else if (AEvent->key() == Qt::Key_End && FList.HasMore())
        FList.OpenAtEnd(*AnyDB, QueryMember);
    else
        return false;
    return true;
}

bool TFormMemberList::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AEvent->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(AWatched);
        auto* key = static_cast<QKeyEvent*>(AEvent);
        // Only keys bound for widgets in this window are previewed. PreviewKey goes first, and a
        // key it uses never reaches GoToListEdge or the control.
        if (widget && widget->window() == this && (PreviewKey(key) || GoToListEdge(key))) return true;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

// Keys are previewed before any control of the window sees them, so a swipe reaches the card box
// wherever the focus is.
void TFormMemberList::showEvent(QShowEvent* AEvent) {
    qApp->installEventFilter(this);
    QDialog::showEvent(AEvent);
}

void TFormMemberList::hideEvent(QHideEvent* AEvent) {
    // The filter is removed on hiding, so the application's keys are not seen while this window is
    // hidden.
    qApp->removeEventFilter(this);
    QDialog::hideEvent(AEvent);
}
