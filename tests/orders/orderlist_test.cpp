/*
 * Checks how TOrderList and TOrder load from a test database seeded with two open orders and one
 * checked-out order. The helpers insert line rows with explicit keys, so a test can set the OutID
 * order apart from the order in which rows are written. The list takes in only the open orders
 * present when it loads. Attaching fills each listed order's service and goods lines, and
 * attaching again must replace those lines rather than add to them.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "core/format.h"
#include "orders/orderlist.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Orders 1 and 2 are open, order 3 was checked out.
class OrderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Exec(u"insert into t_Order (OrderID) values (1)"_s);
        Exec(u"insert into t_Order (OrderID) values (2)"_s);
        Exec(
            u"insert into t_Order (OrderID, MemberName, CashDateTime) values (3, 'Li', '2024-03-01 10:30:00')"_s);
    }

    void Exec(const QString& ASQL) {
        ASSERT_TRUE(FDatabase.DB().DoExecNonQuery(ASQL)) << FDatabase.DB().LastError().toStdString();
    }
    void AddServiceLine(int AOutID, int AOrderID, const QString& AName, double AQty) {
        // %g writes 0.5 as 0.5 and whole quantities without decimals, which keeps the SQL literals
        // plain.
        Exec(Format(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (%d, %d, '%s', %g)"_s,
            {AOutID, AOrderID, AName, AQty}));
    }
    void AddGoodsLine(int AOutID, int AOrderID, const QString& AName, double AQty) {
        Exec(
            Format(u"insert into t_Goods_Out (OutID, OrderID, GoodsName, OutQty) values (%d, %d, '%s', %g)"_s,
                   {AOutID, AOrderID, AName, AQty}));
    }

    TTestDatabase FDatabase;
};

}  // namespace

TEST_F(OrderListTest, AttachesTheLinesOfTheListedOpenOrders) {
    AddServiceLine(5, 1, u"Gel Polish"_s, 1);
    AddServiceLine(3, 1, u"Hand Care"_s, 1);
    AddServiceLine(4, 2, u"Soak"_s, 0.5);
    AddServiceLine(6, 3, u"Gel Polish"_s, 1);
    AddGoodsLine(1, 1, u"Top Coat"_s, 2);
    AddGoodsLine(2, 2, u"Base Coat"_s, 0);
    AddGoodsLine(7, 3, u"Cuticle Oil"_s, 1);
    TOrderList orders;
    orders.LoadFromDB(FDatabase.DB());
    // Opened at another desk after the list was loaded.
    Exec(u"insert into t_Order (OrderID) values (4)"_s);
    AddServiceLine(8, 4, u"Soak"_s, 1);

    for (int refresh = 0; refresh < 2; ++refresh) {  // attaching again replaces the lines
        orders.AssoGoodsOutList(FDatabase.DB());
        orders.AssoServiceOutList(FDatabase.DB());
        // Order 3 is checked out and order 4 came after the load, so only orders 1 and 2 are
        // listed, and attaching lines adds no orders.
        ASSERT_EQ(orders.Count(), 2);
        ASSERT_EQ(orders.FindByOrderID(3), nullptr);
        const TOrder* first = orders.FindByOrderID(1);
        const TOrder* second = orders.FindByOrderID(2);
        ASSERT_TRUE(first && second);
        // Hand Care (OutID 3) comes before Gel Polish (OutID 5), so service lines follow OutID
        // rather than insert order, and goods lines come after all services.
        EXPECT_EQ(first->GetOutDesc(), u"Hand Care，Gel Polish，Top Coat*2"_s);
        EXPECT_EQ(second->GetOutDesc(), u"Soak*0.5"_s);  // the goods line of quantity 0 stays off
    }

    TGoodsOutList goods;
    // The quantity-0 line is still stored: loading that order's goods by ID returns it, unlike
    // attaching.
    ASSERT_TRUE(goods.LoadFromDB_ByOrderID(FDatabase.DB(), 2));
    ASSERT_EQ(goods.Count(), 1);
    EXPECT_EQ(goods[0]->OutQty, 0);
}

TEST_F(OrderListTest, LoadingOneOrderReadsItsRecordAndLeavesTheLines) {
    TOrder order;
    // A line placed in the order beforehand checks that loading the order record leaves its line
    // lists alone.
    order.ServiceOutList().AddNew()->ServiceName = u"kept"_s;
    ASSERT_TRUE(order.LoadFromDB_ByOrderID(FDatabase.DB(), 3));
    EXPECT_EQ(order.OrderID, 3);
    // The stored timestamp is read into CashDateTime as the matching date-time value.
    EXPECT_EQ(order.CashDateTime, EncodeDateTime(2024, 3, 1, 10, 30));
    EXPECT_EQ(order.ServiceOutList().Count(), 1);

    // An unknown ID returns false and keeps the fields from the last successful load.
    EXPECT_FALSE(order.LoadFromDB_ByOrderID(FDatabase.DB(), 99));
    EXPECT_EQ(order.OrderID, 3);

    ASSERT_TRUE(order.LoadFromDB_ByOrderID(FDatabase.DB(), 1));
    EXPECT_EQ(order.CashDateTime, 2.0);  // still open
}
