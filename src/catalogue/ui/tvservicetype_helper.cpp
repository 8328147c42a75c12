#include "catalogue/ui/tvservicetype_helper.h"

#include "catalogue/typequery.h"
#include "catalogue/typetree.h"

namespace {

constexpr int ServiceTypeImage = 2;

}  // namespace

void TtvServiceType_Helper::BuildTree_ByServiceList(const TServiceList& AServiceList) {
    BuildTree(TTypeTree::ChildNodeTexts(AServiceList), ServiceTypeImage);
}

bool TtvServiceType_Helper::OpenDataSet(TAnyDB& ADB, TDataSet& ADataSet) {
    return TTypeQuery::ForServices(SelectedNodeText()).Open(ADB, ADataSet);
}
