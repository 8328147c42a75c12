/*
 * Sets up the goods catalogue editor by handing the shared catalogue editor the goods table, its
 * columns and its captions, and by plugging in a goods-type tree helper. The constructor fills the
 * type tree from the program's goods list before it opens the list. After that, the base class
 * reaches the helper through OpenByType and TypeHelper to narrow the rows to the selected type.
 */
#include "catalogue/ui/editgoods.h"

#include <QLineEdit>

#include "catalogue/catalogueentry.h"
#include "catalogue/ui/tvgoodstype_helper.h"
#include "data/anydbfirebird.h"
#include "model/goods.h"

using namespace Qt::StringLiterals;

TEditGoods::TEditGoods(QWidget* AParent)
    : TEditCatalogueItems(
          {.ModuleName = u"商品信息"_s,
           .Table = u"T_GOODS"_s,
           .Columns =
               u"GOODSNAME BARCODE GOODSTYPE GOODSUNIT QTY OUTPRICE COMMISSION TEMPOUTPRICE"_s.split(u' '),
           .SelectSQL = u"select * from T_GOODS order by GoodsType,GoodsName"_s,
           .CaptionSection = u"Edit\\\\t_Goods"_s,
           .GroupTitle = u"商品基本信息"_s,
           .NameField = u"GOODSNAME"_s,
           .NameLabel = u"商品名称"_s,
           .TypeField = u"GOODSTYPE"_s,
           .UnitField = u"GOODSUNIT"_s,
           .PriceField = u"OUTPRICE"_s,
           .PriceLabel = u"销售价格"_s,
           .UsualTypes = {u"指甲油"_s, u"工具"_s},
           .UsualUnits = {u"瓶"_s, u"盒"_s, u"包"_s, u"份"_s, u"副"_s},
           .ZeroFields = {u"OUTPRICE"_s, u"COMMISSION"_s, u"QTY"_s},
           .LineTable = u"t_Goods_Out"_s},
          AParent) {
    setObjectName(u"EditGoods"_s);
    // OpenByType and TypeHelper dereference the helper without a check, so it has to exist before
    // the list is opened.
    FGoodsTypeHelper = std::make_unique<TtvGoodsType_Helper>(tvType);
    FGoodsTypeHelper->BuildTree_ByGoodsList(*GoodsList);
    // Called only after the tree has its nodes, so the selected node is there when the list is
    // first narrowed.
    OpenList();
}

TEditGoods::~TEditGoods() = default;

void TEditGoods::OpenByType() {
    // Re-reads the grid's rows as the goods of the selected type node.
    FGoodsTypeHelper->OpenDataSetByGoodsType(*AnyDB, DataSetMain);
}

bool TEditGoods::StoreEntries() {
    // A stored name stays as it is: order lines and receipts refer to it.
    if (EditCommand == TEditCommand::ecAdd)
        EditName->setText(TCatalogueEntry::PlainBrackets(EditName->text()));
    // The base class does the actual storing, with the name already changed when this is an add.
    return TEditCatalogueItems::StoreEntries();
}

TtvType_Helper& TEditGoods::TypeHelper() {
    // Valid for the editor's whole life, because the constructor always sets FGoodsTypeHelper.
    return *FGoodsTypeHelper;
}
