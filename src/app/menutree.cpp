/*
 * Turns a menu definition into QTreeWidget nodes and runs the entries clicked there.
 * BuildTreeByMenu walks the visible entries recursively and stores a pointer to each TMenuEntry in
 * its node's user-role data, so the menu must keep its shape while the tree lives.
 * InsertEmptyNodes then adds spacer children. ConnectTreeEvents queues each selection change to
 * tvMenuChange, which runs the entry through RunEntry; RunEntry resets Tag, calls the action and
 * emits RefreshRequested when the action set Tag to 1.
 */
#include "app/menutree.h"

#include <QTreeWidget>

#include "app/mainmenu.h"
#include "app/menuentry.h"

namespace {

// Depth counted by parents: a top-level node is 0, an entry of a group 1, an entry below that 2.
int LevelOf(const QTreeWidgetItem* ANode) {
    int level = 0;
    for (const QTreeWidgetItem* parent = ANode->parent(); parent; parent = parent->parent()) ++level;
    return level;
}

QTreeWidgetItem* TopLevelOf(QTreeWidgetItem* ANode) {
    while (ANode->parent()) ANode = ANode->parent();
    return ANode;
}

}  // namespace

TMenuTree::TMenuTree(QTreeWidget* ATreeView, QTreeWidgetItem* ARootNode)
    : FTreeView(ATreeView), FRootNode(ARootNode) {
    // With -1 everywhere, an entry without its own ImageIndex gets Images.value(-1), an empty
    // icon, until a caller fills in defaults.
    DefaultImageIndexs.fill(-1);
}

TMenuTree* TMenuTree::BuildTreeMenu(QTreeWidget* ATreeView, TMainMenu& AMenu) {
    auto* menuTree = new TMenuTree(ATreeView);
    menuTree->setParent(ATreeView);
    menuTree->BuildTreeByMenu(AMenu);
    menuTree->InsertEmptyNodes();
    if (QTreeWidgetItem* first = ATreeView->topLevelItem(0)) {
        ATreeView->setCurrentItem(first);
        ATreeView->scrollToItem(first);
    }
    ATreeView->expandAll();
    // Connected last, so the first node selected above queues no run.
    menuTree->ConnectTreeEvents();
    return menuTree;
}

void TMenuTree::BuildTreeByMenu(TMainMenu& AMenu) {
    FMenu = &AMenu;
    for (TMenuEntry& entry : AMenu.Items.Items) {
        if (entry.Visible) AddEntry(FRootNode, entry);
    }
}

void TMenuTree::AddEntry(QTreeWidgetItem* AParent, TMenuEntry& AEntry) {
    if (AEntry.IsSeparator()) return;
    QTreeWidgetItem* node = NewNode(AParent);
    node->setText(0, AEntry.Caption.trimmed());
    node->setData(0, Qt::UserRole, QVariant::fromValue(&AEntry));
    // The level is read after the node is attached: a main-menu group at the top is level 0 and
    // keeps its own ImageIndex, while its entries (ImageIndex -1) take DefaultImageIndexs[1].
    node->setIcon(0, FMenu->Images.value(ImageIndexFor(AEntry, LevelOf(node))));
    for (TMenuEntry& item : AEntry.Items) {
        if (item.Visible) AddEntry(node, item);
    }
}

QTreeWidgetItem* TMenuTree::NewNode(QTreeWidgetItem* AParent) {
    // Without a parent the node goes to the top of the tree view.
    return AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(FTreeView);
}

int TMenuTree::ImageIndexFor(const TMenuEntry& AEntry, int ALevel) const {
    if (AEntry.ImageIndex >= 0) return AEntry.ImageIndex;
    // Levels 11 and deeper have no default and get -1.
    return ALevel < LevelCount ? DefaultImageIndexs[ALevel] : -1;
}

void TMenuTree::InsertEmptyNodes() {
    // Only top-level groups get a spacer, and the last one none: with 5 groups, groups 0 to 3 each
    // get one empty child at their end.
    const int groupCount = FRootNode ? FRootNode->childCount() : FTreeView->topLevelItemCount();
    for (int i = 0; i + 1 < groupCount; ++i) {
        NewNode(FRootNode ? FRootNode->child(i) : FTreeView->topLevelItem(i));
    }
}

TMenuEntry* TMenuTree::EntryOf(const QTreeWidgetItem* ANode) {
    return ANode->data(0, Qt::UserRole).value<TMenuEntry*>();
}

void TMenuTree::tvMenuChange(QTreeWidgetItem* ANode) {
    // While the window is being set up, moving the selection must not run anything.
    if (!ANode || !FTreeView->window()->isVisible()) return;
    // A group itself (level 0) and anything deeper than level 2 run nothing.
    const int level = LevelOf(ANode);
    if (level != 1 && level != 2) return;
    TMenuEntry* entry = EntryOf(ANode);
    // A spacer carries no entry data, so EntryOf gives nullptr and nothing runs.
    if (entry && entry->OnClick) RunEntry(*entry);
    // Done even when nothing ran, so a click on a spacer also returns the selection to its group.
    FTreeView->setCurrentItem(TopLevelOf(ANode));
}

void TMenuTree::RunEntry(TMenuEntry& AEntry) {
    // Reset before each run, so a Tag left at 1 by an earlier run asks for no refresh.
    AEntry.Tag = 0;
    AEntry.OnClick(AEntry);
    if (AEntry.Tag == 1) emit RefreshRequested();
}

void TMenuTree::tvMenuCollapsed(QTreeWidgetItem* ANode) {
    ANode->setExpanded(true);
}

void TMenuTree::ConnectTreeEvents() {
    connect(FTreeView, &QTreeWidget::currentItemChanged, this, [this] {
        // Once the click that moved the selection has been handled in full: otherwise the view would
        // select the clicked entry again after the selection went back to its group.
        QMetaObject::invokeMethod(
            this, [this] { tvMenuChange(FTreeView->currentItem()); }, Qt::QueuedConnection);
    });
    connect(FTreeView, &QTreeWidget::itemCollapsed, this, &TMenuTree::tvMenuCollapsed);
}
