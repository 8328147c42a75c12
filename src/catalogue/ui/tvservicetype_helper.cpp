/*
 * Connects the generic type tree to services: it builds the nodes from the service list and
 * reopens a dataset with the services of the selected node.
 */
#include "catalogue/ui/tvservicetype_helper.h"

#include "catalogue/typequery.h"
#include "catalogue/typetree.h"

namespace {

// The picture index stored on each service-type node.
constexpr int ServiceTypeImage = 2;

}  // namespace

TtvServiceType_Helper::TtvServiceType_Helper(QTreeWidget* ATreeView)
    : TtvType_Helper(ATreeView, ServiceTypeImage) {}

void TtvServiceType_Helper::BuildTree_ByServiceList(const TServiceList& AServiceList) {
    BuildTree(TTypeTree::ChildNodeTexts(AServiceList));
}

bool TtvServiceType_Helper::OpenDataSet(TAnyDB& ADB, TDataSet& ADataSet) {
    return TTypeQuery::ForServices(SelectedNodeText()).Open(ADB, ADataSet);
}
