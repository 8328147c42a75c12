#pragma once

#include <QString>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Shows the pages of a tab widget as a tree, so a window can offer many pages without a row of tabs.
// A page caption may start with a prefix and two backslashes: "1\\name" puts the page under the page
// before it, any other prefix names a group node that gathers every page with that prefix. The page
// keeps only the name as its caption.
class TPageControlTree {
public:
    explicit TPageControlTree(QTreeWidget* ATreeView);

    // Pages with a visible tab, in page order; afterwards the first node is selected.
    void BuildTreeByPageControl(QTabWidget* APageControl);

    // The page a node stands for; nullptr for group nodes.
    static QWidget* PageOf(const QTreeWidgetItem* ANode);

private:
    QTreeWidgetItem* AddPage(QTreeWidgetItem* AParent, QTabWidget* APageControl, int AIndex);
    QTreeWidgetItem* GroupNamed(const QString& AName);

    QTreeWidget* FTreeView;
};
