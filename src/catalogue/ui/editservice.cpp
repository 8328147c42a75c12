#include "catalogue/ui/editservice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "catalogue/catalogueentry.h"
#include "catalogue/ui/tvservicetype_helper.h"
#include "data/anydbfirebird.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

TEditService::TEditService(QWidget* AParent)
    : TBaseEditForm(u"服务项目"_s, u"T_SERVICE"_s,
                    u"SERVICENAME SERVICETYPE SERVICEUNIT SERVICEPRICE COMMISSION MARKEDCOMMISSION "
                    u"OVERTIMECOMMISSION MEMBERDISCOUNTTYPE MEMBERPRICESTEXT"_s.split(u' '),
                    u"SERVICENAME"_s, AParent) {
    setObjectName(u"EditService"_s);
    CreateDetailControls();
    tvServiceType = TtvType_Helper::NewTypeTree();
    static_cast<QHBoxLayout*>(pnlList->layout())->insertWidget(0, tvServiceType);
    FServiceTypeHelper = std::make_unique<TtvServiceType_Helper>(tvServiceType);
    FServiceTypeHelper->BuildTree_ByServiceList(*ServiceList);
    OpenTable(u"select * from T_SERVICE"_s);
    LangDataSetMan->TranslateDataSet(DataSetMain, u"Edit\\\\t_Service"_s);
    connect(tvServiceType, &QTreeWidget::currentItemChanged, this, [this] {
        FServiceTypeHelper->OpenDataSet(*AnyDB, DataSetMain);
        ShowListTitle();
    });
    FServiceTypeHelper->SelectAllFolder();
}

TEditService::~TEditService() = default;

void TEditService::CreateDetailControls() {
    EditServiceName = new QLineEdit;
    cboServiceType = NewSuggestionBox();
    cboServiceUnit = NewSuggestionBox();
    EditServicePrice = new QLineEdit;
    EditCommission = new QLineEdit;
    auto* group = new QGroupBox(u"服务项目"_s);
    auto* grid = new QGridLayout(group);
    AddDetailRow(grid, u"名称"_s, EditServiceName);
    AddDetailRow(grid, u"所属类别"_s, cboServiceType, u"(可用键盘输入新类别)"_s, true);
    AddDetailRow(grid, u"单位"_s, cboServiceUnit, u"(可用键盘输入新单位)"_s, true);
    AddDetailRow(grid, u"价格"_s, EditServicePrice, u"元"_s);
    AddDetailRow(grid, u"技师提成"_s, EditCommission, u"元"_s);
    auto* page = new QVBoxLayout(SheetDetail);
    page->addWidget(group);
    page->addStretch();
    Bindings().BindText(EditServiceName, u"SERVICENAME"_s, u"名称"_s);
    Bindings().BindText(cboServiceType, u"SERVICETYPE"_s, u"所属类别"_s);
    Bindings().BindText(cboServiceUnit, u"SERVICEUNIT"_s, u"单位"_s);
    BindMoney(EditServicePrice, u"SERVICEPRICE"_s, u"价格"_s);
    BindMoney(EditCommission, u"COMMISSION"_s, u"技师提成"_s);
    SetKeyEdit(EditServiceName);
}

void TEditService::FillLists() {
    SetSuggestions(cboServiceType,
                   TCatalogueEntry::Suggestions(
                       AnyDB->DoSelect_StringList(u"select Distinct ServiceType from t_Service "_s),
                       {u"普通美甲"_s, u"人造指甲"_s}));
    SetSuggestions(cboServiceUnit,
                   TCatalogueEntry::Suggestions(
                       AnyDB->DoSelect_StringList(u"select Distinct ServiceUnit from t_Service"_s),
                       {u"次"_s, u"钟"_s, u"个"_s, u"手"_s}));
}

void TEditService::NewRowDefaults() {
    for (const QString& field :
         {u"SERVICEPRICE"_s, u"COMMISSION"_s, u"MARKEDCOMMISSION"_s, u"OVERTIMECOMMISSION"_s})
        DataSetMain.FieldByName(field)->SetValue(0.0);
    DataSetMain.FieldByName(u"SERVICETYPE"_s)->SetValue(cboServiceType->itemText(0));
    DataSetMain.FieldByName(u"SERVICEUNIT"_s)->SetValue(cboServiceUnit->itemText(0));
}

QString TEditService::DeleteQuestion() {
    const QString name = DataSetMain.FieldByName(u"SERVICENAME"_s)->AsString();
    return TCatalogueEntry::DeleteQuestion(
        TCatalogueEntry::OpenOrdersUsing(*AnyDB, u"t_Service_Out"_s, u"ServiceName"_s, name));
}
