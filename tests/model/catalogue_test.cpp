/*
 * Tests loading services, goods and waiters from a test database. Each test inserts rows through
 * Exec, then calls LoadFromDB on a fresh list and checks its order, its category list and the name
 * lookup, which ignores case.
 */
#include <gtest/gtest.h>

#include "model/goods.h"
#include "model/goodstypelist.h"
#include "model/service.h"
#include "model/waiter.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

class CatalogueTest : public ::testing::Test {
protected:
    void Exec(const QString& ASQL) {
        // The ASSERT returns only from this helper, so a failed insert marks the test failed but
        // does not stop it.
        ASSERT_TRUE(FDatabase.DB().DoExecNonQuery(ASQL)) << FDatabase.DB().LastError().toStdString();
    }

    TTestDatabase FDatabase;
};

}  // namespace

TEST_F(CatalogueTest, ServicesLoadByCategoryAndAreFoundInAnyCase) {
    Exec(
        u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('Gel Polish', '美甲', 88)"_s);
    Exec(u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('Soak', '', 10)"_s);
    Exec(
        u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('Hand Care', '护理', 60)"_s);
    Exec(
        u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('French Tips', '美甲', 120)"_s);
    TServiceList services;
    services.LoadFromDB(FDatabase.DB());

    ASSERT_EQ(services.Count(), 4);
    // Soak, with no category, loads first and Gel Polish last.
    EXPECT_EQ(services[0]->ServiceName, u"Soak"_s);
    EXPECT_EQ(services[3]->ServiceName, u"Gel Polish"_s);
    // The empty category of Soak is left out of the category list.
    EXPECT_EQ(services.GetServiceTypeList(), (QStringList{u"护理"_s, u"美甲"_s}));

    const TService* found = services.FindServiceByName(u"gel POLISH"_s);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ServicePrice, 88);
    EXPECT_EQ(services.FindServiceByName(u"Pedicure"_s), nullptr);
}

TEST_F(CatalogueTest, GoodsCategoriesAreDistinctInAnyCaseAndNeverEmpty) {
    // "Polish" and "polish" differ only in case, so they give one category. The null and empty
    // categories below give none.
    Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('Top Coat', 'Polish')"_s);
    Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('Base Coat', 'polish')"_s);
    Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('Cuticle Oil', null)"_s);
    Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('Nail File', '')"_s);
    Exec(u"insert into t_Goods (GoodsName, GoodsType) values ('Hand Cream', 'Care')"_s);
    TGoodsList goods;
    goods.LoadFromDB(FDatabase.DB());
    ASSERT_EQ(goods.Count(), 5);

    const QStringList expected{u"Care"_s, u"Polish"_s};  // "Polish" sorts before "polish"
    EXPECT_EQ(goods.PickGoodsTypeList(), expected);
    TGoodsTypeList types;
    // The stale entry shows that LoadFromGoodsList replaces the list's contents rather than adding
    // to them.
    types << u"stale"_s;
    types.LoadFromGoodsList(goods);
    EXPECT_EQ(types, expected);

    const TGoods* found = goods.FindGoodsByName(u"base coat"_s);
    ASSERT_NE(found, nullptr);
    // The lookup ignores case, but the goods keep the category spelling stored with them.
    EXPECT_EQ(found->GoodsType, u"polish"_s);
}

TEST_F(CatalogueTest, WaitersLoad) {
    Exec(u"insert into t_Waiter (WaiterName, Remarks) values ('小王', 'evenings')"_s);
    TWaiterList waiters;
    waiters.LoadFromDB(FDatabase.DB());
    ASSERT_EQ(waiters.Count(), 1);
    EXPECT_EQ(waiters[0]->WaiterName, u"小王"_s);
    // The name and remarks load as they were stored, including non-Latin text.
    EXPECT_EQ(waiters[0]->Remarks, u"evenings"_s);
}
