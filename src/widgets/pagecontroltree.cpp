/*
 * Builds a tree from a tab widget's visible pages, reading an optional prefix from each tab
 * caption and stripping it from the tab. A page without a prefix becomes a top-level node and the
 * parent for later "1" pages. Any other prefix places the page under a group node made or found by
 * name. Each page node carries its page widget in Qt::UserRole, which is what PageOf reads back.
 */
#include "widgets/pagecontroltree.h"

#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// In C++ this literal is two backslash characters, the separator between prefix and name.
const QString PrefixSeparator = u"\\\\"_s;
const QString ChildPrefix = u"1"_s;

}  // namespace

TPageControlTree::TPageControlTree(QTreeWidget* ATreeView) : FTreeView(ATreeView) {}

void TPageControlTree::BuildTreeByPageControl(QTabWidget* APageControl) {
    // Only unprefixed pages update this, so several "1\\" pages in a row all hang under the same
    // page.
    QTreeWidgetItem* pageNode = nullptr;  // the last page added without a prefix
    for (int i = 0; i < APageControl->count(); ++i) {
        if (!APageControl->isTabVisible(i)) continue;
        const QString caption = APageControl->tabText(i);
        // Example: "1\\Details" has the separator at 1, so the prefix is "1", the tab shows
        // "Details", and the node goes under pageNode.
        const qsizetype separator = caption.indexOf(PrefixSeparator);
        const QString prefix = separator < 0 ? QString() : caption.left(separator);
        if (separator >= 0) APageControl->setTabText(i, caption.mid(separator + PrefixSeparator.size()));
        if (prefix.isEmpty()) {
            pageNode = AddPage(nullptr, APageControl, i);
        } else {
            // A "1" page that comes before any unprefixed page gets a null parent and so becomes a
            // top-level node.
            AddPage(prefix == ChildPrefix ? pageNode : GroupNamed(prefix), APageControl, i);
        }
    }
    // topLevelItem returns null on an empty tree, so nothing is selected then.
    if (QTreeWidgetItem* first = FTreeView->topLevelItem(0)) FTreeView->setCurrentItem(first);
}

QWidget* TPageControlTree::PageOf(const QTreeWidgetItem* ANode) {
    // Group nodes carry no data in that role, so the conversion yields nullptr for them.
    return ANode->data(0, Qt::UserRole).value<QWidget*>();
}

QTreeWidgetItem* TPageControlTree::AddPage(QTreeWidgetItem* AParent, QTabWidget* APageControl, int AIndex) {
    auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(FTreeView);
    node->setText(0, APageControl->tabText(AIndex));
    node->setData(0, Qt::UserRole, QVariant::fromValue(APageControl->widget(AIndex)));
    return node;
}

QTreeWidgetItem* TPageControlTree::GroupNamed(const QString& AName) {
    // Any node of that name will do, as letter case goes: a group once made is found again.
    const QList<QTreeWidgetItem*> found =
        FTreeView->findItems(AName, Qt::MatchFixedString | Qt::MatchRecursive);
    // The search is recursive, so a group name can match a node at any depth.
    if (!found.isEmpty()) return found.first();
    auto* group = new QTreeWidgetItem(FTreeView);
    group->setText(0, AName);
    return group;
}
