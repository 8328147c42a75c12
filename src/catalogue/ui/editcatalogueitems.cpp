#include "catalogue/ui/editcatalogueitems.h"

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
#include "catalogue/ui/tvtype_helper.h"
#include "core/format.h"
#include "data/anydbfirebird.h"

using namespace Qt::StringLiterals;

TEditCatalogueItems::TEditCatalogueItems(const TCatalogueItemsForm& AForm, QWidget* AParent)
    : TBaseEditForm(AForm.ModuleName, AForm.Table, AForm.Columns, AForm.NameField, AParent), FForm(AForm) {
    CreateDetailControls();
    tvType = TtvType_Helper::NewTypeTree();
    static_cast<QHBoxLayout*>(pnlList->layout())->insertWidget(0, tvType);
}

void TEditCatalogueItems::CreateDetailControls() {
    EditName = new QLineEdit;
    cboType = NewSuggestionBox();
    cboUnit = NewSuggestionBox();
    EditPrice = new QLineEdit;
    EditCommission = new QLineEdit;
    auto* group = new QGroupBox(FForm.GroupTitle);
    auto* grid = new QGridLayout(group);
    AddDetailRow(grid, FForm.NameLabel, EditName);
    AddDetailRow(grid, u"所属类别"_s, cboType, u"(可用键盘输入新类别)"_s, true);
    AddDetailRow(grid, u"单位"_s, cboUnit, u"(可用键盘输入新单位)"_s, true);
    AddDetailRow(grid, FForm.PriceLabel, EditPrice, u"元"_s);
    AddDetailRow(grid, u"技师提成"_s, EditCommission, u"元"_s);
    auto* page = new QVBoxLayout(SheetDetail);
    page->addWidget(group);
    page->addStretch();
    Bindings().BindText(EditName, FForm.NameField, FForm.NameLabel);
    Bindings().BindText(cboType, FForm.TypeField, u"所属类别"_s);
    Bindings().BindText(cboUnit, FForm.UnitField, u"单位"_s);
    BindMoney(EditPrice, FForm.PriceField, FForm.PriceLabel);
    BindMoney(EditCommission, u"COMMISSION"_s, u"技师提成"_s);
    SetKeyEdit(EditName);
}

void TEditCatalogueItems::OpenList() {
    OpenTable(FForm.SelectSQL);
    LangDataSetMan->TranslateDataSet(DataSetMain, FForm.CaptionSection);
    connect(tvType, &QTreeWidget::currentItemChanged, this, [this] {
        OpenByType();
        ShowListTitle();
    });
    tvType->setCurrentItem(tvType->topLevelItem(0));
}

void TEditCatalogueItems::FillLists() {
    const auto inUse = [this](const QString& AField) {
        return AnyDB->DoSelect_StringList(Format(u"select Distinct %s from %s"_s, {AField, FForm.Table}));
    };
    SetSuggestions(cboType, TCatalogueEntry::Suggestions(inUse(FForm.TypeField), FForm.UsualTypes));
    SetSuggestions(cboUnit, TCatalogueEntry::Suggestions(inUse(FForm.UnitField), FForm.UsualUnits));
}

void TEditCatalogueItems::NewRowDefaults() {
    for (const QString& field : FForm.ZeroFields) DataSetMain.FieldByName(field)->SetValue(0.0);
    DataSetMain.FieldByName(FForm.TypeField)->SetValue(cboType->itemText(0));
    DataSetMain.FieldByName(FForm.UnitField)->SetValue(cboUnit->itemText(0));
}

QString TEditCatalogueItems::DeleteQuestion() {
    const QString name = DataSetMain.FieldByName(FForm.NameField)->AsString();
    return TCatalogueEntry::DeleteQuestion(
        TCatalogueEntry::OpenOrdersUsing(*AnyDB, FForm.LineTable, FForm.NameField, name));
}
