/*
 * Connects the generic type tree to goods: it builds the nodes from the goods list, looks up a
 * goods type's node, and reopens a dataset with the goods of the selected node.
 */
#include "catalogue/ui/tvgoodstype_helper.h"

#include "catalogue/typequery.h"
#include "catalogue/typetree.h"

namespace {

// The picture index stored on each goods-type node, read back through ImageIndexRole.
constexpr int GoodsTypeImage = 3;

}  // namespace

TtvGoodsType_Helper::TtvGoodsType_Helper(QTreeWidget* ATreeView)
    : TtvType_Helper(ATreeView, GoodsTypeImage) {}

void TtvGoodsType_Helper::BuildTree_ByGoodsList(const TGoodsList& AGoodsList) {
    BuildTree(TTypeTree::ChildNodeTexts(AGoodsList));
}

QTreeWidgetItem* TtvGoodsType_Helper::FindByGoodsType(const QString& AText) const {
    // The text is first turned into the node's own spelling, so a goods item with no type still
    // finds its node.
    return FindNode(TTypeTree::NodeTextOf(AText));
}

bool TtvGoodsType_Helper::OpenDataSetByGoodsType(TAnyDB& ADB, TDataSet& ADataSet) {
    return TTypeQuery::ForGoods(SelectedNodeText()).Open(ADB, ADataSet);
}
