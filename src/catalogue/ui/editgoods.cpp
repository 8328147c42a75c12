#include "catalogue/ui/editgoods.h"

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
#include "catalogue/ui/tvgoodstype_helper.h"
#include "data/anydbfirebird.h"
#include "model/goods.h"

using namespace Qt::StringLiterals;

TEditGoods::TEditGoods(QWidget* AParent)
    : TBaseEditForm(
          u"商品信息"_s, u"T_GOODS"_s,
          u"GOODSNAME BARCODE GOODSTYPE GOODSUNIT QTY OUTPRICE COMMISSION TEMPOUTPRICE"_s.split(u' '),
          u"GOODSNAME"_s, AParent) {
    setObjectName(u"EditGoods"_s);
    CreateDetailControls();
    tvGoodsType = TtvType_Helper::NewTypeTree();
    static_cast<QHBoxLayout*>(pnlList->layout())->insertWidget(0, tvGoodsType);
    FGoodsTypeHelper = std::make_unique<TtvGoodsType_Helper>(tvGoodsType);
    FGoodsTypeHelper->BuildTree_ByGoodsList(*GoodsList);
    OpenTable(u"select * from T_GOODS order by GoodsType,GoodsName"_s);
    LangDataSetMan->TranslateDataSet(DataSetMain, u"Edit\\\\t_Goods"_s);
    connect(tvGoodsType, &QTreeWidget::currentItemChanged, this, [this] {
        FGoodsTypeHelper->OpenDataSetByGoodsType(*AnyDB, DataSetMain);
        ShowListTitle();
    });
    FGoodsTypeHelper->SelectAllFolder();
}

TEditGoods::~TEditGoods() = default;

void TEditGoods::CreateDetailControls() {
    EditGoodsName = new QLineEdit;
    cboGoodsType = NewSuggestionBox();
    cboGoodsUnit = NewSuggestionBox();
    EditOutPrice = new QLineEdit;
    EditCommission = new QLineEdit;
    auto* group = new QGroupBox(u"商品基本信息"_s);
    auto* grid = new QGridLayout(group);
    AddDetailRow(grid, u"商品名称"_s, EditGoodsName);
    AddDetailRow(grid, u"所属类别"_s, cboGoodsType, u"(可用键盘输入新类别)"_s, true);
    AddDetailRow(grid, u"单位"_s, cboGoodsUnit, u"(可用键盘输入新单位)"_s, true);
    AddDetailRow(grid, u"销售价格"_s, EditOutPrice, u"元"_s);
    AddDetailRow(grid, u"技师提成"_s, EditCommission, u"元"_s);
    auto* page = new QVBoxLayout(SheetDetail);
    page->addWidget(group);
    page->addStretch();
    Bindings().BindText(EditGoodsName, u"GOODSNAME"_s, u"商品名称"_s);
    Bindings().BindText(cboGoodsType, u"GOODSTYPE"_s, u"所属类别"_s);
    Bindings().BindText(cboGoodsUnit, u"GOODSUNIT"_s, u"单位"_s);
    BindMoney(EditOutPrice, u"OUTPRICE"_s, u"销售价格"_s);
    BindMoney(EditCommission, u"COMMISSION"_s, u"技师提成"_s);
    SetKeyEdit(EditGoodsName);
}

void TEditGoods::FillLists() {
    SetSuggestions(cboGoodsType, TCatalogueEntry::Suggestions(
                                     AnyDB->DoSelect_StringList(u"select Distinct GoodsType from t_Goods"_s),
                                     {u"指甲油"_s, u"工具"_s}));
    SetSuggestions(cboGoodsUnit, TCatalogueEntry::Suggestions(
                                     AnyDB->DoSelect_StringList(u"select Distinct GoodsUnit from t_Goods"_s),
                                     {u"瓶"_s, u"盒"_s, u"包"_s, u"份"_s, u"副"_s}));
}

void TEditGoods::NewRowDefaults() {
    for (const QString& field : {u"OUTPRICE"_s, u"COMMISSION"_s, u"QTY"_s})
        DataSetMain.FieldByName(field)->SetValue(0.0);
    DataSetMain.FieldByName(u"GOODSTYPE"_s)->SetValue(cboGoodsType->itemText(0));
    DataSetMain.FieldByName(u"GOODSUNIT"_s)->SetValue(cboGoodsUnit->itemText(0));
}

QString TEditGoods::DeleteQuestion() {
    const QString name = DataSetMain.FieldByName(u"GOODSNAME"_s)->AsString();
    return TCatalogueEntry::DeleteQuestion(
        TCatalogueEntry::OpenOrdersUsing(*AnyDB, u"t_Goods_Out"_s, u"GoodsName"_s, name));
}

bool TEditGoods::StoreEntries() {
    // A stored name stays as it is: order lines and receipts refer to it.
    if (EditCommand == TEditCommand::ecAdd)
        EditGoodsName->setText(TCatalogueEntry::PlainBrackets(EditGoodsName->text()));
    return TBaseEditForm::StoreEntries();
}

bool TEditGoods::btnOKClick() {
    const QString goodsType = cboGoodsType->currentText().trimmed();
    if (!TBaseEditForm::btnOKClick()) return false;
    QTreeWidgetItem* node = FGoodsTypeHelper->AddNewGoodsType(goodsType);
    if (node && !FGoodsTypeHelper->IsAllFolderSelected()) tvGoodsType->setCurrentItem(node);
    return true;
}
