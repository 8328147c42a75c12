/*
 * Sets up the service catalogue editor by handing the shared catalogue editor the service table,
 * its columns, captions and zero-defaulted price and commission fields. It plugs in a service-type
 * tree helper built from the program's service list. Unlike the goods editor, it keeps the base
 * StoreEntries, so a new name is stored as typed.
 */
#include "catalogue/ui/editservice.h"

#include "catalogue/ui/tvservicetype_helper.h"
#include "data/anydbfirebird.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

TEditService::TEditService(QWidget* AParent)
    : TEditCatalogueItems(
          {.ModuleName = u"服务项目"_s,
           .Table = u"T_SERVICE"_s,
           .Columns = u"SERVICENAME SERVICETYPE SERVICEUNIT SERVICEPRICE COMMISSION MARKEDCOMMISSION "
                      u"OVERTIMECOMMISSION MEMBERDISCOUNTTYPE MEMBERPRICESTEXT"_s.split(u' '),
           .SelectSQL = u"select * from T_SERVICE"_s,
           .CaptionSection = u"Edit\\\\t_Service"_s,
           .GroupTitle = u"服务项目"_s,
           .NameField = u"SERVICENAME"_s,
           .NameLabel = u"名称"_s,
           .TypeField = u"SERVICETYPE"_s,
           .UnitField = u"SERVICEUNIT"_s,
           .PriceField = u"SERVICEPRICE"_s,
           .PriceLabel = u"价格"_s,
           .UsualTypes = {u"普通美甲"_s, u"人造指甲"_s},
           .UsualUnits = {u"次"_s, u"钟"_s, u"个"_s, u"手"_s},
           .ZeroFields = {u"SERVICEPRICE"_s, u"COMMISSION"_s, u"MARKEDCOMMISSION"_s, u"OVERTIMECOMMISSION"_s},
           .LineTable = u"t_Service_Out"_s},
          AParent) {
    setObjectName(u"EditService"_s);
    // Created before OpenList, because OpenByType and TypeHelper dereference it unchecked.
    FServiceTypeHelper = std::make_unique<TtvServiceType_Helper>(tvType);
    FServiceTypeHelper->BuildTree_ByServiceList(*ServiceList);
    // Opens only after the tree is built, so narrowing by type finds its nodes.
    OpenList();
}

TEditService::~TEditService() = default;

void TEditService::OpenByType() {
    // Narrows DataSetMain to the services of the selected type node, starting again at its first
    // row.
    FServiceTypeHelper->OpenDataSet(*AnyDB, DataSetMain);
}

TtvType_Helper& TEditService::TypeHelper() {
    return *FServiceTypeHelper;
}
