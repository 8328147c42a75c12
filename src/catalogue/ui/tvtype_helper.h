#pragma once

#include <qnamespace.h>
#include <QString>
#include <QStringList>
#include <optional>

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
    // Builds the tree anew over the types the catalogue holds now (AItemTypes) and selects the node of
    // AShownType unless "全部" was selected, else the node selected before while it still exists, else
    // "全部". True when the selected node is another than before, so its list must be read again.
    bool FollowItemTypes(const QStringList& AItemTypes, const std::optional<QString>& AShownType);

protected:
    // ATreeView belongs to the window that creates the helper.
    TtvType_Helper(QTreeWidget* ATreeView, int ATypeImage) : FTreeView(ATreeView), FTypeImage(ATypeImage) {}
    ~TtvType_Helper() = default;

    void BuildTree(const QStringList& AChildTexts);
    QStringList ChildTexts() const;
    // The first node anywhere in the tree whose text is AText in any letter case.
    QTreeWidgetItem* FindNode(const QString& AText) const;
    // The selected node's text, "全部" when nothing is selected.
    QString SelectedNodeText() const;

private:
    QTreeWidget* FTreeView;
    int FTypeImage;
};
