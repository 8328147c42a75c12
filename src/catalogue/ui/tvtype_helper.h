#pragma once

#include <qnamespace.h>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// What the goods- and service-type trees share: a root "全部" over one node per type, found by text in
// any letter case, and the selected node naming the rows its catalogue list shows.
class TtvType_Helper {
public:
    // Where each node keeps its picture's index ("全部" 0, goods types 3, service types 2).
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    // A tree as the type lists show it: narrow, headerless and always fully open.
    static QTreeWidget* NewTypeTree();

    // The first node of the tree ("全部"); nullptr while the tree is empty.
    QTreeWidgetItem* NodeOfAll() const;
    // Selects "全部"; false when the tree has none.
    bool SelectAllFolder();
    bool IsAllFolderSelected() const;

protected:
    // ATreeView belongs to the window that creates the helper.
    explicit TtvType_Helper(QTreeWidget* ATreeView) : FTreeView(ATreeView) {}
    ~TtvType_Helper() = default;

    void BuildTree(const QStringList& AChildTexts, int ATypeImage);
    // The first node anywhere in the tree whose text is AText in any letter case.
    QTreeWidgetItem* FindNode(const QString& AText) const;
    QTreeWidgetItem* AddTypeNode(const QString& AText, int ATypeImage);
    // The selected node's text, "全部" when nothing is selected.
    QString SelectedNodeText() const;

private:
    QTreeWidget* FTreeView;
};
