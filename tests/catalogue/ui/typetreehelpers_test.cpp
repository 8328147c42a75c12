/*
 * Checks the goods and service type-tree helpers on a QTreeWidget. They build the tree from an
 * item list, find a node by type, keep the tree and its selection in step with the types in use,
 * select the root, and open a data set narrowed by the selected node. Each helper is bound to its
 * tree when constructed and rebuilds it in place on every BuildTree call. The query tests build
 * the trees from lists loaded from a test database.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "catalogue/ui/tvgoodstype_helper.h"
#include "catalogue/ui/tvservicetype_helper.h"
#include "data/dataset/dataset.h"
#include "model/goods.h"
#include "model/service.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// "Texts:images" of the root's children.
QStringList Children(const QTreeWidgetItem& ARoot) {
    QStringList children;
    for (int i = 0; i < ARoot.childCount(); ++i) {
        const QTreeWidgetItem* child = ARoot.child(i);
        // The image index is read from the item data under TtvType_Helper::ImageIndexRole and
        // appended to the text, so one string comparison covers both.
        children
            << u"%1:%2"_s.arg(child->text(0)).arg(child->data(0, TtvType_Helper::ImageIndexRole).toInt());
    }
    return children;
}

// Builds an in-memory list with one item per type and only the type set, so tree tests need no
// database.
TGoodsList GoodsOfTypes(const QStringList& ATypes) {
    TGoodsList goods;
    for (const QString& type : ATypes) goods.AddNew()->GoodsType = type;
    return goods;
}

TServiceList ServicesOfTypes(const QStringList& ATypes) {
    TServiceList services;
    for (const QString& type : ATypes) services.AddNew()->ServiceType = type;
    return services;
}

QStringList Column(TDataSet& ADataSet, const QString& AField) {
    QStringList values;
    const int fieldNo = ADataSet.FieldByName(AField)->FieldNo();
    for (int row = 0; row < ADataSet.RecordCount(); ++row)
        values << ADataSet.RowValue(row, fieldNo).toString();
    return values;
}

// An empty text gives nullptr, which setCurrentItem takes as clearing the selection. Any other
// text gives the first exact match at any depth.
QTreeWidgetItem* NodeOf(const QTreeWidget& ATree, const QString& AText) {
    const QList<QTreeWidgetItem*> found = ATree.findItems(AText, Qt::MatchExactly | Qt::MatchRecursive);
    return AText.isEmpty() || found.isEmpty() ? nullptr : found.first();
}

}  // namespace

TEST(TypeTreeHelpersTest, TreesListEachTypeOnceWithTheCatchAllLast) {
    const struct {
        const char* Case;
        QStringList Types;
        QStringList GoodsNodes;
        QStringList ServiceNodes;
    } Cases[] = {
        {"empty catalogue", {}, {}, {}},
        {"catch-all forms under one last node (QString() is how a NULL type reads)",
         {u"其他"_s, u"Polish"_s, u""_s, QString(), u"其它"_s, u"Care"_s},
         {u"Polish:3"_s, u"Care:3"_s, u"其它:3"_s},
         {u"Polish:2"_s, u"Care:2"_s, u"其它:2"_s}},
        {"letter case", {u"Polish"_s, u"polish"_s}, {u"Polish:3"_s}, {u"Polish:2"_s}},
    };
    QTreeWidget goodsTree;
    QTreeWidget serviceTree;
    TtvGoodsType_Helper goods(&goodsTree);
    TtvServiceType_Helper services(&serviceTree);
    // The same two helpers are rebuilt for every case, so each build must replace the previous
    // tree. Goods children carry image 3 and service children image 2, while the root always
    // carries 0.
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Case);
        goods.BuildTree_ByGoodsList(GoodsOfTypes(c.Types));
        services.BuildTree_ByServiceList(ServicesOfTypes(c.Types));
        // Every build leaves exactly one top-level node, 全部, expanded.
        for (QTreeWidget* tree : {&goodsTree, &serviceTree}) {
            ASSERT_EQ(tree->topLevelItemCount(), 1);
            const QTreeWidgetItem* all = tree->topLevelItem(0);
            EXPECT_EQ(all->text(0), u"全部"_s);
            EXPECT_EQ(all->data(0, TtvType_Helper::ImageIndexRole).toInt(), 0);
            EXPECT_TRUE(all->isExpanded());
        }
        EXPECT_EQ(Children(*goods.NodeOfAll()), c.GoodsNodes);
        EXPECT_EQ(Children(*services.NodeOfAll()), c.ServiceNodes);
    }
}

TEST(TypeTreeHelpersTest, GoodsTypesAreFoundByTheirNodeAndTheTreeFollowsTheTypesInUse) {
    QTreeWidget tree;
    TtvGoodsType_Helper goods(&tree);
    goods.BuildTree_ByGoodsList(GoodsOfTypes({u"Polish"_s}));

    // The lookup ignores letter case, and an empty type finds no node even though blank types
    // belong to the catch-all.
    EXPECT_EQ(goods.FindByGoodsType(u"POLISH"_s), goods.NodeOfAll()->child(0));
    EXPECT_EQ(goods.FindByGoodsType(u""_s), nullptr);

    // A new type is shown unless "全部" is; a node whose type went leaves "全部" selected.
    EXPECT_FALSE(goods.FollowItemTypes({u"Polish"_s, u"Care"_s}, u"Care"_s));
    EXPECT_TRUE(goods.IsAllFolderSelected());
    tree.setCurrentItem(goods.FindByGoodsType(u"polish"_s));
    // An empty saved type belongs to the catch-all, so the new 其它 node becomes current and the
    // call returns true.
    EXPECT_TRUE(goods.FollowItemTypes({u"Polish"_s, u"Care"_s, u"其他"_s}, u""_s));
    EXPECT_EQ(tree.currentItem(), goods.FindByGoodsType(u"其它"_s));
    EXPECT_EQ(Children(*goods.NodeOfAll()), (QStringList{u"Polish:3"_s, u"Care:3"_s, u"其它:3"_s}));
    // With nullopt no saved type applies, so the current 其它 node, still in use, stays selected and
    // the call returns false.
    EXPECT_FALSE(goods.FollowItemTypes({u"Polish"_s, u"其它"_s}, std::nullopt));
    // Once 其它 is no longer in use its node goes, the selection falls back to 全部, and the call
    // returns true.
    EXPECT_TRUE(goods.FollowItemTypes({u"Polish"_s}, std::nullopt));
    EXPECT_TRUE(goods.IsAllFolderSelected());
}

TEST(TypeTreeHelpersTest, SelectingAllNeedsATree) {
    QTreeWidget tree;
    TtvGoodsType_Helper goods(&tree);
    // Before any build there is no root, so selecting it fails and nothing counts as selected.
    EXPECT_FALSE(goods.SelectAllFolder());
    EXPECT_FALSE(goods.IsAllFolderSelected());

    goods.BuildTree_ByGoodsList(GoodsOfTypes({u"Polish"_s}));
    EXPECT_TRUE(goods.SelectAllFolder());
    EXPECT_TRUE(goods.IsAllFolderSelected());
    // Any node other than the root makes IsAllFolderSelected false.
    tree.setCurrentItem(goods.FindByGoodsType(u"Polish"_s));
    EXPECT_FALSE(goods.IsAllFolderSelected());
}

class TypeTreeQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One row each with a NULL type, an empty type, the catch-all spelling 其他 and Polish, put
        // into both tables.
        const std::pair<QString, QString> items[] = {{u"Oil"_s, u"null"_s},
                                                     {u"File"_s, u"''"_s},
                                                     {u"Sticker"_s, u"'其他'"_s},
                                                     {u"Top Coat"_s, u"'Polish'"_s}};
        for (const auto& [name, type] : items) {
            Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('%1', %2)"_s.arg(name, type));
            Exec(u"insert into t_Service (ServiceName, ServiceType) values ('%1', %2)"_s.arg(name, type));
        }
    }

    void Exec(const QString& ASQL) {
        ASSERT_TRUE(FDatabase.DB().DoExecNonQuery(ASQL)) << FDatabase.DB().LastError().toStdString();
    }

    TTestDatabase FDatabase;
};

TEST_F(TypeTreeQueryTest, TheSelectedNodeNarrowsTheCatalogueList) {
    TGoodsList goodsList;
    goodsList.LoadFromDB(FDatabase.DB());
    TServiceList serviceList;
    serviceList.LoadFromDB(FDatabase.DB());
    QTreeWidget goodsTree;
    QTreeWidget serviceTree;
    TtvGoodsType_Helper goods(&goodsTree);
    TtvServiceType_Helper services(&serviceTree);
    goods.BuildTree_ByGoodsList(goodsList);
    services.BuildTree_ByServiceList(serviceList);

    // The expected order follows the types NULL, '', Polish, 其他 rather than the order of
    // insertion.
    const QStringList all{u"Oil"_s, u"File"_s, u"Top Coat"_s, u"Sticker"_s};
    const struct {
        QString Node;  // empty: nothing selected
        QStringList Names;
    } Cases[] = {
        {{}, all},
        {u"全部"_s, all},
        {u"Polish"_s, {u"Top Coat"_s}},
        {u"其它"_s, {u"Oil"_s, u"File"_s, u"Sticker"_s}},
    };
    TDataSet goodsRows;
    TDataSet serviceRows;
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Node.toStdString());
        // No selection and 全部 both give every row, and 其它 gathers NULL, '' and 其他.
        goodsTree.setCurrentItem(NodeOf(goodsTree, c.Node));
        serviceTree.setCurrentItem(NodeOf(serviceTree, c.Node));
        // Goods open through OpenDataSetByGoodsType and services through OpenDataSet. Both reuse
        // the same data sets across cases, so each open must replace the previous rows.
        ASSERT_TRUE(goods.OpenDataSetByGoodsType(FDatabase.DB(), goodsRows));
        ASSERT_TRUE(services.OpenDataSet(FDatabase.DB(), serviceRows));
        EXPECT_EQ(Column(goodsRows, u"GoodsName"_s), c.Names);
        EXPECT_EQ(Column(serviceRows, u"ServiceName"_s), c.Names);
    }
}
