/*
 * Builds and drives the shared editor for catalogue items. The constructor adds the detail
 * controls and puts the type tree in front of the list. OpenList reads and captions the list and
 * then selects the tree's first node. Each later change of node rereads the list through the
 * subclass's OpenByType. A save checks the commission against the price, and both saves and
 * deletions rebuild the tree from the types stored in the table.
 */
#include "catalogue/ui/editcatalogueitems.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "catalogue/catalogueentry.h"
#include "catalogue/ui/tvtype_helper.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TEditCatalogueItems::TEditCatalogueItems(const TCatalogueItemsForm& AForm, QWidget* AParent)
    : TBaseEditForm(AForm.ModuleName, AForm.Table, AForm.Columns, AForm.NameField, AParent), FForm(AForm) {
    CreateDetailControls();
    tvType = TtvType_Helper::NewTypeTree();
    // The layout of pnlList is treated as a QHBoxLayout; index 0 places the tree before the list.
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
    // Both editors keep the commission in the same COMMISSION column.
    BindMoney(EditCommission, u"COMMISSION"_s, u"技师提成"_s);
    SetKeyEdit(EditName);
}

void TEditCatalogueItems::OpenList() {
    OpenTable(FForm.SelectSQL);
    // Captions are applied after OpenTable, so they reach the fields of the opened dataset.
    LangDataSetMan->TranslateDataSet(DataSetMain, FForm.CaptionSection);
    // The signal is connected only after the list is open, so selecting the first node on the next
    // line triggers the first read by type.
    connect(tvType, &QTreeWidget::currentItemChanged, this, &TEditCatalogueItems::ShowSelectedType);
    tvType->setCurrentItem(tvType->topLevelItem(0));
}

void TEditCatalogueItems::ShowSelectedType() {
    OpenByType();
    ShowListTitle();
}

QStringList TEditCatalogueItems::StoredValues(const QString& AField) const {
    return AnyDB->DoSelect_StringList(Format(u"select Distinct %s from %s"_s, {AField, FForm.Table}));
}

void TEditCatalogueItems::FillLists() {
    SetSuggestions(cboType, TCatalogueEntry::Suggestions(StoredValues(FForm.TypeField), FForm.UsualTypes));
    SetSuggestions(cboUnit, TCatalogueEntry::Suggestions(StoredValues(FForm.UnitField), FForm.UsualUnits));
}

bool TEditCatalogueItems::StoreEntries() {
    if (!TBaseEditForm::StoreEntries()) return false;
    const QString refusal = TCatalogueEntry::CommissionRefusal(
        DataSetMain.FieldByName(FForm.PriceField)->AsFloat(),
        DataSetMain.FieldByName(u"COMMISSION"_s)->AsFloat(), FForm.PriceLabel);
    if (refusal.isEmpty()) return true;
    MsgBox->Show(this, refusal, MB_ICONERROR, QString());
    // Focus moves to the box at fault, and returning false reports the store as failed.
    EditCommission->setFocus();
    return false;
}

bool TEditCatalogueItems::btnOKClick() {
    // The type is taken and trimmed before the base click runs, so the tree can show the node of
    // the type just saved.
    const QString savedType = cboType->currentText().trimmed();
    if (!TBaseEditForm::btnOKClick()) return false;
    FollowStoredTypes(savedType);
    return true;
}

void TEditCatalogueItems::btnDeleteClick() {
    TBaseEditForm::btnDeleteClick();
    FollowStoredTypes(std::nullopt);
}

void TEditCatalogueItems::FollowStoredTypes(const std::optional<QString>& AShownType) {
    bool selectionMoved = false;
    {
        // One read of the list for the node selected in the end, not one for each step of the rebuild.
        const QSignalBlocker quiet(tvType);
        selectionMoved = TypeHelper().FollowItemTypes(StoredValues(FForm.TypeField), AShownType);
    }
    // The tree's signals were blocked during the rebuild, so a moved selection rereads the list
    // here, once.
    if (selectionMoved) ShowSelectedType();
}

void TEditCatalogueItems::NewRowDefaults() {
    // Number fields start at 0, and the type and unit start at the first entry of their drop-down
    // lists.
    for (const QString& field : FForm.ZeroFields) DataSetMain.FieldByName(field)->SetValue(0.0);
    DataSetMain.FieldByName(FForm.TypeField)->SetValue(cboType->itemText(0));
    DataSetMain.FieldByName(FForm.UnitField)->SetValue(cboUnit->itemText(0));
}

QString TEditCatalogueItems::DeleteQuestion() {
    const QString name = DataSetMain.FieldByName(FForm.NameField)->AsString();
    // The name is read before the deletion, and the order-line table is searched under the same
    // name field as the catalogue table.
    return TCatalogueEntry::DeleteQuestion(
        TCatalogueEntry::OpenOrdersUsing(*AnyDB, FForm.LineTable, FForm.NameField, name));
}
