#include "catalogue/ui/tvservicetype_helper.h"

#include "catalogue/typequery.h"
#include "catalogue/typetree.h"
#include "data/globaldb.h"

namespace {

constexpr int ServiceTypeImage = 2;

}  // namespace

void TtvServiceType_Helper::BuildTree_ByServiceList(const TServiceList& AServiceList) {
    BuildTree(TTypeTree::ChildNodeTexts(AServiceList), ServiceTypeImage);
}

bool TtvServiceType_Helper::OpenDataSet(TDataSet& ADataSet) {
    return GlobalDB() && TTypeQuery::ForServices(SelectedNodeText()).Open(*GlobalDB(), ADataSet);
}
