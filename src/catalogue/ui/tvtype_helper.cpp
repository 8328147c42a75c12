/*
 * Keeps a flat two-level type tree: one root node for all rows, with one child per type text. The
 * derived helpers fill it with BuildTree and then read SelectedNodeText to choose which rows to
 * show. FollowItemTypes rebuilds the tree when the catalogue's types change and tries to keep the
 * user's selection. Text lookups ignore letter case and search every node, including the root.
 */
#include "catalogue/ui/tvtype_helper.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "catalogue/typetree.h"

namespace {

// The picture index of the root node. It also decides the open-folder icon.
constexpr int AllImage = 0;
// In pixels, and fixed, so the tree never takes width from the list beside it.
constexpr int TypeTreeWidth = 121;

QTreeWidgetItem* NewNode(QTreeWidgetItem* AParent, QTreeWidget* ATree, const QString& AText, int AImage) {
    // The root hangs from the widget and every type node hangs from the root.
    auto* node = AParent ? new QTreeWidgetItem(AParent, {AText}) : new QTreeWidgetItem(ATree, {AText});
    node->setData(0, TtvType_Helper::ImageIndexRole, AImage);
    // Only the root shows an open folder. Every type node shows a closed one.
    const auto icon = AImage == AllImage ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    node->setIcon(0, QApplication::style()->standardIcon(icon));
    return node;
}

}  // namespace

QTreeWidget* TtvType_Helper::NewTypeTree() {
    auto* tree = new QTreeWidget;
    tree->setFixedWidth(TypeTreeWidth);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    // Always fully open: the user cannot fold a node away.
    tree->setItemsExpandable(false);
    tree->setExpandsOnDoubleClick(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

QTreeWidgetItem* TtvType_Helper::NodeOfAll() const {
    // Relies on BuildTree always making the root the first top-level item.
    return FTreeView->topLevelItem(0);
}

bool TtvType_Helper::SelectAllFolder() {
    QTreeWidgetItem* all = NodeOfAll();
    if (!all) return false;
    FTreeView->setCurrentItem(all);
    return true;
}

bool TtvType_Helper::IsAllFolderSelected() const {
    // False on an empty tree even when nothing is selected, because both sides would then be
    // nullptr.
    return NodeOfAll() && FTreeView->currentItem() == NodeOfAll();
}

bool TtvType_Helper::FollowItemTypes(const QStringList& AItemTypes,
                                     const std::optional<QString>& AShownType) {
    // Captured before any rebuild, because BuildTree clears the tree and with it the current item.
    const QString before = SelectedNodeText();
    const QStringList children = TTypeTree::ChildNodeTexts(AItemTypes);
    // Unchanged types leave the tree and its selection alone.
    if (children != ChildTexts()) BuildTree(children);
    QTreeWidgetItem* selected = nullptr;
    // A user looking at all rows stays there even when the shown item's type is given.
    if (before != TTypeTree::AllNodeText() && AShownType)
        selected = FindNode(TTypeTree::NodeTextOf(*AShownType));
    // Example: with "工具" selected and no AShownType, "工具" is found again after the rebuild if it
    // still exists, or else the root is selected.
    if (!selected) selected = FindNode(before);
    FTreeView->setCurrentItem(selected ? selected : NodeOfAll());
    // Compared as text, because the node objects change with each rebuild.
    return SelectedNodeText() != before;
}

QStringList TtvType_Helper::ChildTexts() const {
    QStringList texts;
    if (const QTreeWidgetItem* all = NodeOfAll())
        for (int i = 0; i < all->childCount(); ++i) texts << all->child(i)->text(0);
    return texts;
}

void TtvType_Helper::BuildTree(const QStringList& AChildTexts) {
    FTreeView->clear();
    QTreeWidgetItem* all = NewNode(nullptr, FTreeView, TTypeTree::AllNodeText(), AllImage);
    for (const QString& text : AChildTexts) NewNode(all, FTreeView, text, FTypeImage);
    // Expanded by code, because NewTypeTree stops the user from expanding nodes.
    FTreeView->expandAll();
}

QTreeWidgetItem* TtvType_Helper::FindNode(const QString& AText) const {
    for (QTreeWidgetItemIterator it(FTreeView); *it; ++it) {
        // Depth-first from the root, so the root wins over a child with the same text.
        if ((*it)->text(0).compare(AText, Qt::CaseInsensitive) == 0) return *it;
    }
    return nullptr;
}

QString TtvType_Helper::SelectedNodeText() const {
    const QTreeWidgetItem* selected = FTreeView->currentItem();
    // A tree with nothing selected reads as the all node, so a caller then shows every row.
    return selected ? selected->text(0) : TTypeTree::AllNodeText();
}
