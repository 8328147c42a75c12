#include "catalogue/ui/tvgoodstype_helper.h"

#include "catalogue/typequery.h"
#include "catalogue/typetree.h"

namespace {

constexpr int GoodsTypeImage = 3;

}  // namespace

void TtvGoodsType_Helper::BuildTree_ByGoodsList(const TGoodsList& AGoodsList) {
    BuildTree(TTypeTree::ChildNodeTexts(AGoodsList), GoodsTypeImage);
}

QTreeWidgetItem* TtvGoodsType_Helper::FindByGoodsType(const QString& AText) const {
    return FindNode(TTypeTree::NodeTextOf(AText));
}

QTreeWidgetItem* TtvGoodsType_Helper::AddNewGoodsType(const QString& AGoodsType) {
    if (QTreeWidgetItem* node = FindByGoodsType(AGoodsType)) return node;
    return AddTypeNode(TTypeTree::NodeTextOf(AGoodsType), GoodsTypeImage);
}

bool TtvGoodsType_Helper::OpenDataSetByGoodsType(TAnyDB& ADB, TDataSet& ADataSet) {
    return TTypeQuery::ForGoods(SelectedNodeText()).Open(ADB, ADataSet);
}
