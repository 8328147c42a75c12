/*
 * Builds the member list's guide tree and reads back the filter each node carries. BuildTree
 * clears the tree and adds every node through AddNode, which stores a TMemberGuideData in the
 * node's user role. GuideOf reads it back, giving nullopt for a null node or a spacer node that
 * carries nothing.
 */
#include "members/ui/tvmemberguide_helper.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Registers TMemberGuideData with QVariant so a tree item can hold it and GuideOf can convert it
// back.
Q_DECLARE_METATYPE(TMemberGuideData)

namespace {

enum TGuideImage { imgAll, imgLevel, imgLost, imgBirthday };

// AImageIndex must be a TGuideImage value, 0 to 3, since it indexes the table directly.
QIcon GuideIcon(int AImageIndex) {
    static const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirHomeIcon, QStyle::SP_FileIcon,
                                                     QStyle::SP_MessageBoxWarning,
                                                     QStyle::SP_DialogYesButton};
    return QApplication::style()->standardIcon(pixmaps[AImageIndex]);
}

}  // namespace

QTreeWidgetItem* TtvMemberGuide_Helper::AddNode(QTreeWidgetItem* AParent, const QString& ACaption,
                                                int AImageIndex, std::optional<TMemberGuideData> AGuide) {
    auto* node = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(FTreeView);
    node->setText(0, ACaption);
    // A negative index, as the spacer nodes pass, leaves the node without an icon.
    if (AImageIndex >= 0) node->setIcon(0, GuideIcon(AImageIndex));
    if (AGuide) node->setData(0, Qt::UserRole, QVariant::fromValue(*AGuide));
    return node;
}

void TtvMemberGuide_Helper::BuildTree(const QStringList& ALevelNames) {
    FTreeView->clear();
    QTreeWidgetItem* all = AddNode(nullptr, u"全部会员"_s, imgAll, TMemberGuideData{});
    for (const QString& level : ALevelNames)
        AddNode(all, level, imgLevel, TMemberGuideData{TMemberGuideType::gtMemberLevelName, level, 0});
    // Blank nodes without icon or data separate the groups.
    AddNode(nullptr, QString(), -1, std::nullopt);
    AddNode(nullptr, u"挂失卡"_s, imgLost, TMemberGuideData{TMemberGuideType::gtLost, {}, 0});
    AddNode(nullptr, u"今天生日"_s, imgBirthday, TMemberGuideData{TMemberGuideType::gtBirthday, {}, 0});
    // The two birthday nodes differ only in the last field, 0 for today and 1 for tomorrow.
    AddNode(nullptr, u"明天生日"_s, imgBirthday, TMemberGuideData{TMemberGuideType::gtBirthday, {}, 1});
    AddNode(nullptr, u"即将到期"_s, imgLost, TMemberGuideData{TMemberGuideType::gtExpiring, {}, 0});
    AddNode(nullptr, u"已过期"_s, imgLost, TMemberGuideData{TMemberGuideType::gtExpired, {}, 0});
    AddNode(nullptr, QString(), -1, std::nullopt);
    // Expanding shows the level nodes without a click.
    FTreeView->expandAll();
}

std::optional<TMemberGuideData> TtvMemberGuide_Helper::GuideOf(const QTreeWidgetItem* ANode) {
    const QVariant data = ANode ? ANode->data(0, Qt::UserRole) : QVariant();
    if (!data.canConvert<TMemberGuideData>()) return std::nullopt;
    return data.value<TMemberGuideData>();
}
