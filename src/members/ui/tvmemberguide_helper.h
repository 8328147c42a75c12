#pragma once

#include <optional>

#include "members/memberlistquery.h"

class QTreeWidget;
class QTreeWidgetItem;

// Fills the member list's guide tree: all members with one node per level, lost cards, and today's and
// tomorrow's birthdays. Each node carries what it selects; spacer nodes carry nothing.
class TtvMemberGuide_Helper {
public:
    explicit TtvMemberGuide_Helper(QTreeWidget* ATreeView) : FTreeView(ATreeView) {}

    // ALevelNames in the order of the shared level list.
    void BuildTree(const QStringList& ALevelNames);
    static std::optional<TMemberGuideData> GuideOf(const QTreeWidgetItem* ANode);

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* AParent, const QString& ACaption, int AImageIndex,
                             std::optional<TMemberGuideData> AGuide);

    QTreeWidget* FTreeView;
};
