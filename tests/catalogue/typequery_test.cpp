/*
 * Checks TTypeQuery, which opens the goods or service rows under one node of the type tree,
 * against a test database. The fixture puts the same seven names into t_Goods and into t_Service,
 * so the goods and service queries are held to the same rules. The tests open data sets by node
 * and read them back by field name. They also cover where the current record lands when a data set
 * is reopened, and that a live data set stays bound to its node's query.
 */
#include <gtest/gtest.h>

#include "catalogue/typequery.h"
#include "data/dataset/dataset.h"
#include "data/livedataset.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// The same names and types in both catalogues, in the order "全部" lists them (NULL sorts first, then by
// the GBK bytes of the type).
const struct {
    QString Name;
    QString TypeSql;
} Items[] = {
    {u"Oil"_s, u"null"_s},           {u"File"_s, u"''"_s},
    {u"Cream"_s, u"'Care'"_s},       {u"Top Coat"_s, u"'Polish'"_s},
    {u"Base Coat"_s, u"'polish'"_s}, {u"Sticker"_s, u"'其他'"_s},
    {u"Buffer"_s, u"'其它'"_s},
};

class TypeQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& item : Items) {
            // Types are spliced in as SQL literals, so NULL, an empty string and each catch-all
            // spelling are stored as they are.
            Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('%1', %2)"_s.arg(item.Name,
                                                                                       item.TypeSql));
            Exec(u"insert into t_Service (ServiceName, ServiceType) values ('%1', %2)"_s.arg(item.Name,
                                                                                             item.TypeSql));
        }
    }

    void Exec(const QString& ASQL) {
        ASSERT_TRUE(FDatabase.DB().DoExecNonQuery(ASQL)) << FDatabase.DB().LastError().toStdString();
    }

    // Reads one field from every row, in row order, by the field's index.
    static QStringList Names(TDataSet& ADataSet, const QString& AField) {
        QStringList names;
        for (int row = 0; row < ADataSet.RecordCount(); ++row)
            names << ADataSet.RowValue(row, ADataSet.FieldByName(AField)->FieldNo()).toString();
        return names;
    }

    // Reads the field at the current record, which is how the tests see where a reopened data set
    // landed.
    static QString Current(const TDataSet& ADataSet, const QString& AField) {
        return ADataSet.FieldByName(AField)->AsString();
    }

    TTestDatabase FDatabase;
};

}  // namespace

TEST_F(TypeQueryTest, EachNodeReadsItsGoodsAndServices) {
    const struct {
        QString Node;
        QStringList Names;
    } Cases[] = {
        {u"全部"_s,
         {u"Oil"_s, u"File"_s, u"Cream"_s, u"Top Coat"_s, u"Base Coat"_s, u"Sticker"_s, u"Buffer"_s}},
        {u"其它"_s, {u"Oil"_s, u"File"_s, u"Sticker"_s, u"Buffer"_s}},
        {u"Polish"_s, {u"Top Coat"_s}},
        {u"Gel"_s, {}},
    };
    // "全部" lists every row, and "其它" gathers NULL, the empty string and both catch-all spellings.
    // A named node matches its type in exact letter case, so 'polish' is left out of "Polish". A
    // type no row has still opens, with no rows.
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Node.toStdString());
        TDataSet goods;
        ASSERT_TRUE(TTypeQuery::ForGoods(c.Node).Open(FDatabase.DB(), goods));
        EXPECT_EQ(Names(goods, u"GoodsName"_s), c.Names);
        TDataSet services;
        ASSERT_TRUE(TTypeQuery::ForServices(c.Node).Open(FDatabase.DB(), services));
        EXPECT_EQ(Names(services, u"ServiceName"_s), c.Names);
    }
}

TEST_F(TypeQueryTest, GoodsStayOnTheirItemServicesGoBackToTheFirst) {
    TDataSet goods;
    TTypeQuery::ForGoods(u"其它"_s).Open(FDatabase.DB(), goods);
    goods.Locate(u"GoodsName"_s, u"Sticker"_s);
    // Reopening the goods set under another node keeps Sticker current because it is still among
    // the rows. Under "Care" only Cream remains, so the current record moves there.
    TTypeQuery::ForGoods(u"全部"_s).Open(FDatabase.DB(), goods);
    EXPECT_EQ(Current(goods, u"GoodsName"_s), u"Sticker"_s);
    TTypeQuery::ForGoods(u"Care"_s).Open(FDatabase.DB(), goods);
    EXPECT_EQ(Current(goods, u"GoodsName"_s), u"Cream"_s);

    TDataSet services;
    TTypeQuery::ForServices(u"全部"_s).Open(FDatabase.DB(), services);
    services.Locate(u"ServiceName"_s, u"Sticker"_s);
    // For services the current record goes back to the first row, Oil, even though Sticker is
    // still in the "其它" list.
    TTypeQuery::ForServices(u"其它"_s).Open(FDatabase.DB(), services);
    EXPECT_EQ(Current(services, u"ServiceName"_s), u"Oil"_s);
}

TEST_F(TypeQueryTest, AnEditableListStaysOnItsNodeAndWritesThroughTheSession) {
    TLiveDataSet goods;
    // The OLD_ parameter carries the name as it was before the edit, which is how the update finds
    // its row.
    goods.ModifySQL = u"update t_Goods set OutPrice=:OutPrice where GoodsName=:OLD_GoodsName"_s;
    ASSERT_TRUE(TTypeQuery::ForGoods(u"Polish"_s).Open(FDatabase.DB(), goods));

    // Reopening must run the Polish query again rather than an unfiltered one, so the list still
    // holds only Top Coat.
    goods.Close();
    goods.Open();
    EXPECT_EQ(Names(goods, u"GoodsName"_s), QStringList{u"Top Coat"_s});
    goods.Edit();
    goods.FieldByName(u"OutPrice"_s)->SetValue(12.5);
    // Post writes through ModifySQL to the same database the query read from.
    ASSERT_TRUE(goods.Post());
    EXPECT_EQ(FDatabase.DB()
                  .DoSelect_Scalar(u"select OutPrice from t_Goods where GoodsName='Top Coat'"_s)
                  .toDouble(),
              12.5);
}
