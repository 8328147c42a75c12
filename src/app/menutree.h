#pragma once

#include <QObject>
#include <array>

class QTreeWidget;
class QTreeWidgetItem;
class TMainMenu;
struct TMenuEntry;

// Shows a menu definition as a tree: each visible group a node, each visible entry a node under it.
// Built for the main window by BuildTreeMenu, it stays with the tree and runs the entries clicked there.
class TMenuTree : public QObject {
    Q_OBJECT
public:
    static constexpr int LevelCount = 11;

    // Nodes for the menu's top-level entries go under ARootNode, or at the top of the tree without one.
    explicit TMenuTree(QTreeWidget* ATreeView, QTreeWidgetItem* ARootNode = nullptr);

    // The main window's tree: built with spacers, every group expanded for good, the first node
    // selected, and clicks on entries wired to their actions. The result belongs to ATreeView; AMenu
    // must outlive it.
    static TMenuTree* BuildTreeMenu(QTreeWidget* ATreeView, TMainMenu& AMenu);

    void BuildTreeByMenu(TMainMenu& AMenu);
    // An empty node closes every top-level group that has another group after it.
    void InsertEmptyNodes();

    // The selected node changed: an entry node (level 1 or 2) runs its entry's action, then the
    // selection returns to the group, so the same entry can be clicked again at once.
    void tvMenuChange(QTreeWidgetItem* ANode);
    // Groups stay expanded: a collapsed node is opened again.
    void tvMenuCollapsed(QTreeWidgetItem* ANode);

    // The entry a node stands for; nullptr for spacers and nodes of other origin.
    static TMenuEntry* EntryOf(const QTreeWidgetItem* ANode);

    // Picture per tree level for entries without one of their own; -1 is none.
    std::array<int, LevelCount> DefaultImageIndexs;

signals:
    // An entry's action asked the main window to refresh (as its "刷 新" button does).
    void RefreshRequested();

private:
    void AddEntry(QTreeWidgetItem* AParent, TMenuEntry& AEntry);
    QTreeWidgetItem* NewNode(QTreeWidgetItem* AParent);
    int ImageIndexFor(const TMenuEntry& AEntry, int ALevel) const;
    void RunEntry(TMenuEntry& AEntry);
    void ConnectTreeEvents();

    QTreeWidget* FTreeView;
    QTreeWidgetItem* FRootNode;
    TMainMenu* FMenu = nullptr;
};
