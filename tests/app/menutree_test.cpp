/*
 * Tests the navigation trees built from the main menu and from a tab widget. TMenuTree fills a
 * QTreeWidget from TMainMenu, first the visible groups and entries with their pictures, then empty
 * spacer nodes between groups. Clicking an entry runs it through tvMenuChange and leaves its group
 * selected. Some entries ask for the owner password first, and some emit RefreshRequested once
 * they have changed data. TPageControlTree turns tab captions with a double-backslash prefix into
 * groups and strips the prefix from the tab text. Outline flattens a tree to one line per
 * top-level node for comparison.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "app/mainmenu.h"
#include "app/menuentry.h"
#include "app/menutree.h"
#include "core/messagesink.h"
#include "data/anydb.h"
#include "data/anydbfirebird.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"
#include "widgets/pagecontroltree.h"

using namespace Qt::StringLiterals;

namespace {

// One line per top-level node: "group: child|child|…". A spacer is an empty child, so a group closed by
// a spacer ends in "|".
QStringList Outline(const QTreeWidget& ATree) {
    QStringList lines;
    for (int i = 0; i < ATree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = ATree.topLevelItem(i);
        QStringList children;
        for (int c = 0; c < node->childCount(); ++c) children << node->child(c)->text(0);
        // A node without children contributes only its own text, without ": ".
        lines << (children.isEmpty() ? node->text(0) : node->text(0) + u": "_s + children.join(u'|'));
    }
    return lines;
}

// Returns nullptr when no child has exactly that text.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* AGroup, const QString& AText) {
    for (int c = 0; c < AGroup->childCount(); ++c) {
        if (AGroup->child(c)->text(0) == AText) return AGroup->child(c);
    }
    return nullptr;
}

QTreeWidgetItem* Node(QTreeWidget& ATree, const QString& AGroup, const QString& AEntry) {
    // Only the first exact top-level match for the group name is searched.
    return ChildNamed(ATree.findItems(AGroup, Qt::MatchExactly).value(0), AEntry);
}

// Every group but the last ends in an empty spacer, hence the trailing '|'.
const QStringList DeliveredOutline = {
    u"软件设置: 美甲项目|美甲技师|商品信息|支付方式|总设置|"_s,
    u"会员管理: 预约|会员级别|次卡设置|会员卡|发放会员卡|充值|利用会员卡带动消费|"_s,
    u"统计报表: 营业情况统计|技师提成统计|重打小票|"_s,
    u"班次: 交班|交班记录|"_s,
    u"系统: 数据库备份|数据库恢复导入|数据体检|关于本软件|计算器"_s,
};

}  // namespace

TEST(MenuTree, BuildsVisibleEntriesWithSpacersBetweenGroups) {
    const struct {
        const char* Name;
        std::function<void(TMainMenu&)> Change;
        QStringList Outline;
    } cases[] = {
        {"as delivered", [](TMainMenu&) {}, DeliveredOutline},
        {"hidden entry, separator and padded caption",
         [](TMainMenu& AMenu) {
             // Hiding an entry removes its node; in the expected outline 商品信息 is gone from the
             // first group.
             AMenu.Find(u"menuGoodsInfo"_s)->Visible = false;
             // The padded caption is expected back as 会员卡, so captions are trimmed.
             AMenu.Find(u"menuMemberList"_s)->Caption = u"  会员卡 "_s;
             // A "-" caption adds no node, so the outline is unchanged by it.
             AMenu.Find(u"N5"_s)->Items.push_back({.Name = u"N7"_s, .Caption = u"-"_s});
         },
         {u"软件设置: 美甲项目|美甲技师|支付方式|总设置|"_s, DeliveredOutline[1], DeliveredOutline[2],
          DeliveredOutline[3], DeliveredOutline[4]}},
        {"hidden group in the middle",
         [](TMainMenu& AMenu) { AMenu.Find(u"N24"_s)->Visible = false; },
         {DeliveredOutline[0], DeliveredOutline[2], DeliveredOutline[3], DeliveredOutline[4]}},
        {"hidden last group: the group before it becomes the last, without spacer",
         [](TMainMenu& AMenu) { AMenu.Find(u"MenuItem56"_s)->Visible = false; },
         {DeliveredOutline[0], DeliveredOutline[1], DeliveredOutline[2], u"班次: 交班|交班记录"_s}},
    };
    for (const auto& c : cases) {
        TMainMenu menu;
        c.Change(menu);
        QTreeWidget tree;
        TMenuTree builder(&tree);
        // Spacers are inserted only after the whole tree is built, so hidden groups never get or
        // leave one.
        builder.BuildTreeByMenu(menu);
        builder.InsertEmptyNodes();
        EXPECT_EQ(Outline(tree), c.Outline) << c.Name;
    }
}

TEST(MenuTree, NodesPointAtTheirEntriesAndTakeTheirPictures) {
    TMainMenu menu;
    QTreeWidget tree;
    TMenuTree builder(&tree);
    // Entries at level 1 without a picture of their own take Images[3], as the entry check below
    // expects.
    builder.DefaultImageIndexs[1] = 3;
    builder.BuildTreeByMenu(menu);
    builder.InsertEmptyNodes();

    QTreeWidgetItem* group = tree.topLevelItem(0);
    EXPECT_EQ(TMenuTree::EntryOf(group), menu.Find(u"N2"_s));
    EXPECT_EQ(group->icon(0).cacheKey(), menu.Images[0].cacheKey());
    QTreeWidgetItem* entry = group->child(0);
    EXPECT_EQ(TMenuTree::EntryOf(entry), menu.Find(u"menuServiceInfo"_s));
    EXPECT_EQ(entry->icon(0).cacheKey(), menu.Images[3].cacheKey()) << "the level's default picture";
    QTreeWidgetItem* spacer = group->child(group->childCount() - 1);
    // A spacer stands for no menu entry and carries no icon.
    EXPECT_EQ(TMenuTree::EntryOf(spacer), nullptr);
    EXPECT_TRUE(spacer->icon(0).isNull());
}

TEST(MenuTree, MainWindowTreeStartsOnTheFirstGroupAndNeverCollapses) {
    TMainMenu menu;
    QTreeWidget tree;
    // One call builds the tree, inserts the spacers and selects the first group.
    TMenuTree::BuildTreeMenu(&tree, menu);
    EXPECT_EQ(Outline(tree), DeliveredOutline);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    QTreeWidgetItem* group = tree.topLevelItem(1);
    EXPECT_TRUE(group->isExpanded());
    group->setExpanded(false);
    // Collapsing is undone at once, so a group stays expanded.
    EXPECT_TRUE(group->isExpanded());
}

namespace {

class MenuTreeClicks : public ::testing::Test {
protected:
    void SetUp() override {
        FMenuTree = TMenuTree::BuildTreeMenu(&FTree, FMenu);
        // Counts RefreshRequested so each case can check how many refreshes its entry asked for.
        QObject::connect(FMenuTree, &TMenuTree::RefreshRequested, [this] { ++FRefreshes; });
        FTree.show();
    }

    // Provides the database that the member insert and the entries' queries use.
    TTestGlobals FGlobals;
    TMainMenu FMenu;
    QTreeWidget FTree;
    TMenuTree* FMenuTree = nullptr;
    int FRefreshes = 0;
};

}  // namespace

// The cases show a rejected owner password stopping the entry with no refresh. Accepted settings
// entries ask for one refresh while reports ask for none. A spacer does nothing, and 充值 refuses
// with a message until a member exists.
TEST_F(MenuTreeClicks, RunTheEntryThenSelectItsGroup) {
    const QString noMembers = u"您还没有发放过会员卡，请先发放会员卡！"_s;
    const struct {
        const char16_t* Group;
        const char16_t* Entry;  // empty: the group's spacer
        int Answer;             // to every dialog
        const char* SqlFirst;
        QStringList Dialogs;
        QString Message;
        int Refreshes;
    } cases[] = {
        {u"软件设置", u"美甲项目", QDialog::Rejected, nullptr, {u"DlgInputBossPwd"_s}, {}, 0},
        {u"软件设置",
         u"美甲项目",
         QDialog::Accepted,
         nullptr,
         {u"DlgInputBossPwd"_s, u"EditService"_s},
         {},
         1},
        {u"软件设置", u"总设置", QDialog::Rejected, nullptr, {u"DlgInputBossPwd"_s}, {}, 0},
        {u"软件设置", u"总设置", QDialog::Accepted, nullptr, {u"DlgInputBossPwd"_s, u"FormSetting"_s}, {}, 1},
        {u"会员管理", u"会员级别", QDialog::Rejected, nullptr, {u"DlgInputBossPwd"_s}, {}, 0},
        {u"会员管理", u"次卡设置", QDialog::Rejected, nullptr, {u"DlgInputBossPwd"_s}, {}, 0},
        {u"会员管理",
         u"次卡设置",
         QDialog::Accepted,
         nullptr,
         {u"DlgInputBossPwd"_s, u"DlgPackages"_s},
         {},
         1},
        {u"统计报表", u"营业情况统计", QDialog::Rejected, nullptr, {u"DlgInputBossPwd"_s}, {}, 0},
        {u"统计报表",
         u"营业情况统计",
         QDialog::Accepted,
         nullptr,
         {u"DlgInputBossPwd"_s, u"DlgBusinessReport"_s},
         {},
         0},
        {u"统计报表", u"技师提成统计", QDialog::Rejected, nullptr, {u"DlgInputBossPwd"_s}, {}, 0},
        {u"统计报表",
         u"技师提成统计",
         QDialog::Accepted,
         nullptr,
         {u"DlgInputBossPwd"_s, u"DlgCommissionReport"_s},
         {},
         0},
        {u"系统", u"数据体检", QDialog::Rejected, nullptr, {u"DlgInputBossPwd"_s}, {}, 0},
        {u"系统",
         u"数据体检",
         QDialog::Accepted,
         nullptr,
         {u"DlgInputBossPwd"_s, u"DlgLedgerCheck"_s},
         {},
         0},
        {u"会员管理", u"", QDialog::Accepted, nullptr, {}, {}, 0},
        {u"会员管理", u"充值", QDialog::Accepted, nullptr, {}, noMembers, 0},
        {u"会员管理",
         u"充值",
         QDialog::Rejected,
         "insert into t_Member (MemberID) values (1)",
         {u"DlgMoneyPut"_s},
         {},
         1},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.Group) + u'/' + QString::fromUtf16(c.Entry);
        if (c.SqlFirst) {
            // The insert stays for the cases after it, so it is placed in the last case.
            ASSERT_TRUE(AnyDB->DoExecNonQuery(QString::fromLatin1(c.SqlFirst)));
        }
        QTreeWidgetItem* node = Node(FTree, QString::fromUtf16(c.Group), QString::fromUtf16(c.Entry));
        ASSERT_NE(node, nullptr) << name.toStdString();
        // Reset per case, since every case counts its own refreshes.
        FRefreshes = 0;
        // Captures c by reference, valid for this iteration; every dialog gets the same answer.
        TScopedModalHandler handler([&c](QDialog&) { return c.Answer; });

        // Calls the change handler directly, without simulating a click.
        FMenuTree->tvMenuChange(node);

        EXPECT_EQ(handler.Dialogs, c.Dialogs) << name.toStdString();
        EXPECT_EQ(FRefreshes, c.Refreshes) << name.toStdString();
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(handler.Messages.isEmpty()) << name.toStdString();
        } else {
            ASSERT_EQ(handler.Messages.size(), 1) << name.toStdString();
            EXPECT_EQ(handler.Messages[0].Text, c.Message);
            EXPECT_EQ(handler.Messages[0].Caption, QString());
            EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
        }
        // Every case, including the spacer, ends with the node's group selected.
        EXPECT_EQ(FTree.currentItem(), node->parent()) << name.toStdString();
    }
}

TEST_F(MenuTreeClicks, MouseClickOnAnEntryRunsItOnceAndLeavesOnlyItsGroupSelected) {
    TScopedModalHandler handler;
    QTreeWidgetItem* node = Node(FTree, u"统计报表"_s, u"技师提成统计"_s);
    // Scrolled into view so the node's rectangle lies inside the viewport where the synthetic
    // events land.
    FTree.scrollToItem(node);
    const QPoint at = FTree.visualItemRect(node).center();
    // A press carrying the left button, then a release with no buttons held, as a real click would
    // send.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, FTree.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(FTree.viewport(), &event);
    }
    // The entry runs after the click is handled, so pending events are processed before checking.
    QApplication::processEvents();
    QApplication::processEvents();

    // One owner-password dialog shows that the click ran the entry exactly once.
    EXPECT_EQ(handler.Dialogs, QStringList{u"DlgInputBossPwd"_s});
    EXPECT_EQ(FTree.currentItem(), node->parent());
    // Only the group is left selected, not the clicked entry as well.
    EXPECT_EQ(FTree.selectedItems(), QList<QTreeWidgetItem*>{node->parent()});
}

// Each C++ literal "\\\\" is two backslashes, the separator being tested; "\\" is a single
// backslash.
TEST(PageControlTree, BuildsGroupsAndChildrenFromCaptionPrefixes) {
    const struct {
        const char* Name;
        QStringList Captions;
        int HiddenTab;  // -1: every tab visible
        QStringList Outline;
        QStringList TabTexts;
    } cases[] = {
        {"plain pages",
         {u"基本设置"_s, u"会员设置"_s},
         -1,
         {u"基本设置"_s, u"会员设置"_s},
         {u"基本设置"_s, u"会员设置"_s}},
        {"a prefix names a group; the same prefix in any letter case joins it",
         {u"Print\\\\小票"_s, u"其他"_s, u"PRINT\\\\打印机"_s},
         -1,
         {u"Print: 小票|打印机"_s, u"其他"_s},
         {u"小票"_s, u"其他"_s, u"打印机"_s}},
        {"prefix 1 puts the page under the page before it",
         {u"会员"_s, u"1\\\\会员级别"_s, u"1\\\\积分"_s, u"系统"_s},
         -1,
         {u"会员: 会员级别|积分"_s, u"系统"_s},
         {u"会员"_s, u"会员级别"_s, u"积分"_s, u"系统"_s}},
        {"only the first separator splits; a single backslash is no separator",
         {u"a\\b"_s, u"x\\\\y\\\\z"_s},
         -1,
         {u"a\\b"_s, u"x: y\\\\z"_s},
         {u"a\\b"_s, u"y\\\\z"_s}},
        {"a hidden tab has no node",
         {u"基本设置"_s, u"x\\\\隐藏"_s},
         1,
         {u"基本设置"_s},
         {u"基本设置"_s, u"x\\\\隐藏"_s}},
    };
    for (const auto& c : cases) {
        QTabWidget pages;
        for (const QString& caption : c.Captions) pages.addTab(new QWidget, caption);
        // A hidden tab gets no node, and its tab text keeps the prefix unchanged.
        if (c.HiddenTab >= 0) pages.setTabVisible(c.HiddenTab, false);
        QTreeWidget tree;

        // The tab widget's texts are rewritten in place, which the tab-text expectations check.
        TPageControlTree(&tree).BuildTreeByPageControl(&pages);

        EXPECT_EQ(Outline(tree), c.Outline) << c.Name;
        QStringList tabTexts;
        for (int i = 0; i < pages.count(); ++i) tabTexts << pages.tabText(i);
        EXPECT_EQ(tabTexts, c.TabTexts) << c.Name;
        // The first top-level node is selected after building.
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0)) << c.Name;
        // Every node that stands for a page carries that page's tab text; a node with no page must
        // be a group, while a group like 会员 may also have a page.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            const QWidget* page = TPageControlTree::PageOf(*it);
            if (page) {
                EXPECT_EQ(pages.tabText(pages.indexOf(page)), (*it)->text(0)) << c.Name;
            } else {
                EXPECT_GT((*it)->childCount(), 0) << c.Name << ": only groups stand for no page";
            }
        }
    }
}
