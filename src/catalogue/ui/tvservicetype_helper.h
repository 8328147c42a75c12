#pragma once

#include "catalogue/ui/tvtype_helper.h"

class TAnyDB;
class TDataSet;
class TServiceList;

// The service-type tree beside a service list: the service editor and the order dialog narrow their
// services to the selected type with it.
class TtvServiceType_Helper : public TtvType_Helper {
public:
    explicit TtvServiceType_Helper(QTreeWidget* ATreeView);

    void BuildTree_ByServiceList(const TServiceList& AServiceList);
    // Re-reads ADataSet with the services of the selected node, from its first row; false when the
    // database refused.
    bool OpenDataSet(TAnyDB& ADB, TDataSet& ADataSet);
};
