/*
 * Builds one fixed day of salon business in a test database by driving the program's own
 * catalogue, card and checkout operations rather than writing the books directly. The constructor
 * runs the whole day in order: it pins the manual clock to Day(), sets the cashier, paper and
 * point rules, seeds the catalogue by SQL and loads it into the lists, issues three cards, then
 * recharges, deducts, saves five orders and checks out four of them. Each helper stamps its
 * operation one hour after the previous one. An ASSERT failing inside a helper leaves only that
 * helper, so the constructor goes on with the next step.
 */
#include "support/shopday.h"

#include <gtest/gtest.h>

#include "checkout/checkout.h"
#include "data/anydb.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "members/member.h"
#include "orders/order.h"
#include "support/issuedmember.h"

using namespace Qt::StringLiterals;

TDateTime TShopDay::Day() {
    return EncodeDateTime(2026, 12, 12, 10, 0, 0);
}

// FPutMoneyRules and FPointRules are declared before FSettings, so they are built before TSys
// receives them; reordering the members would hand TSys objects not yet constructed.
TShopDay::TShopDay(TAnyDB& ADB) : FDB(ADB), FSettings(ADB, FPutMoneyRules, FPointRules, QRect()) {
    // The day starts at 10:00. Each later step adds 1.0/24 (one hour in TDateTime days) before it
    // acts, so the three recharges fall at 11:00, 12:00 and 13:00 and the deduction at 14:00.
    FClock.NowValue = Day();
    FSettings.CashierName = u"收银员001"_s;
    FSettings.PaperWidth = 32;
    FSettings.AllowDeductServiceMoney = FSettings.AllowDeductGoodsMoney = true;
    FPointRules.PointRuleUsed = true;
    FPointRules.PointQtyWhenPutMoney = 1;
    FPointRules.PointQtyWhenCheckout = 2;
    // A failed insert is reported with the database's error but does not stop the day. The commit
    // below makes the rows visible before the lists read them.
    for (
        const QString& sql : {
            u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('法式美甲', '美甲', 128)"_s,
            u"insert into t_Goods (GoodsName, GoodsType, OutPrice, Qty) values ('护手霜', '护理品', 35.5, 100)"_s,
            u"insert into t_Waiter (WaiterName) values ('小美')"_s,
            u"insert into t_Member_Level (MemberLevelName, ServiceDiscount1, ServiceDiscount2, "
            u"GoodsDiscount1,"
            " GoodsDiscount2) values ('金卡', 0.85, 0.85, 0.9, 0.9)"_s,
        })
        EXPECT_TRUE(FDB.DoExecNonQuery(sql)) << FDB.LastError().toStdString();
    EXPECT_TRUE(FDB.CommitTrans());
    FServices.LoadFromDB(FDB);
    FGoods.LoadFromDB(FDB);
    FLevels.LoadFromDB(FDB);
    // Card numbers are the id zero-padded to six digits, so member 1 gets 000001. The level 金卡
    // must already exist from the inserts above.
    for (int id : {CardMember, ShortMember, IdleMember})
        IssueMember(FDB, {.MemberID = id,
                          .CardNo = u"%1"_s.arg(id, 6, 10, QChar(u'0')),
                          .MemberName = u"会员%1"_s.arg(id),
                          .MemberLevelName = u"金卡"_s});

    // The fifth argument passed to TMoneyPut::Recharge is cash plus present, so 550 for the first
    // card and 320.5 for the third.
    Recharge(CardMember, 500, 50);
    Recharge(ShortMember, 100, 0);
    Recharge(IdleMember, 300.5, 20);
    Deduct(CardMember, 12.3);
    // OutIDs come from one counter across all orders. Order 1 takes OutIDs 1 and 2, and order 2
    // takes only 3 because it has no goods line.
    SaveOrder(SmallChangeOrder, 2, 1);
    SaveOrder(CardOrder, 1, 0);
    SaveOrder(ShortOrder, 1, 3);
    SaveOrder(GuestOrder, 1, 2);
    SaveOrder(OpenOrder, 1, 1);
    // The card pays only services here, so that cash and small change remain for the goods.
    FSettings.AllowDeductGoodsMoney = false;
    // Order 5 is saved but never checked out, so it stays open.
    CheckOut(SmallChangeOrder, CardMember, 0.95);
    FSettings.AllowDeductGoodsMoney = true;
    CheckOut(CardOrder, CardMember);
    CheckOut(ShortOrder, ShortMember);
    // Member id 0 makes CheckOut skip LoadMember, so this checkout has no card.
    CheckOut(GuestOrder, 0, 0.5, {TPayMethodList::CashID, 2, u"20"_s, u"4200000001"_s});
}

void TShopDay::Recharge(int AMemberID, double ACash, double APresent) {
    FClock.NowValue += 1.0 / 24;
    TMember card;
    TMemberTrans trans;
    ASSERT_TRUE(card.LoadByMemberID(FDB, AMemberID));
    ASSERT_TRUE(TMoneyPut::Recharge(FDB, card, ACash, APresent, ACash + APresent, FSettings.CashierName,
                                    TClock::Now(), FPointRules, trans))
        << FDB.LastError().toStdString();
}

void TShopDay::Deduct(int AMemberID, double AAmount) {
    FClock.NowValue += 1.0 / 24;
    TMember card;
    TMemberTrans trans;
    ASSERT_TRUE(card.LoadByMemberID(FDB, AMemberID));
    ASSERT_TRUE(TMoneyDeduct::Deduct(FDB, card, AAmount, FSettings.CashierName, TClock::Now(), trans))
        << FDB.LastError().toStdString();
}

void TShopDay::SaveOrder(int AOrderID, double AServiceQty, double AGoodsQty) {
    // The column name follows the table. Numbers are written unquoted and the name quoted. The
    // pre-increment gives the first line OutID 1.
    const auto line = [this, AOrderID](const QString& ATable, const QString& AName, double AQty) {
        return FDB.DoExecNonQuery(
            u"insert into %1 (OutID, OrderID, %2, OutQty) values (%3, %4, '%5', %6)"_s
                .arg(ATable, ATable == u"t_Service_Out"_s ? u"ServiceName"_s : u"GoodsName"_s)
                .arg(++FLastOutID)
                .arg(AOrderID)
                .arg(AName)
                .arg(AQty));
    };
    // && stops at the first failure, so no lines follow a failed order insert and nothing is
    // committed. A goods quantity of 0 writes no goods line at all.
    ASSERT_TRUE(FDB.DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(AOrderID)) &&
                line(u"t_Service_Out"_s, u"法式美甲"_s, AServiceQty) &&
                (AGoodsQty == 0 || line(u"t_Goods_Out"_s, u"护手霜"_s, AGoodsQty)) && FDB.CommitTrans())
        << FDB.LastError().toStdString();
}

// Lines are read back from the database instead of being passed in, so the checkout sees exactly
// what SaveOrder committed.
void TShopDay::CheckOut(int AOrderID, int AMemberID, double ASmallChange, const TPayChoice& AChoice) {
    FClock.NowValue += 1.0 / 24;
    TOrder order;
    order.OrderID = AOrderID;
    order.ServiceOutList().LoadFromDB_ByOrderID(FDB, AOrderID);
    order.GoodsOutList().LoadFromDB_ByOrderID(FDB, AOrderID);
    TCheckOut checkout(FDB, {FSettings, FGoods, FServices, FLevels, FPointRules});
    checkout.SetOrder(order);
    if (AMemberID > 0) {
        ASSERT_TRUE(checkout.LoadMember(AMemberID));
    }
    checkout.ComputerMoney1();
    checkout.SmallChange = ASmallChange;
    checkout.PayChoice = AChoice;
    ASSERT_EQ(checkout.Confirm(), TCheckOutResult::Committed) << FDB.LastError().toStdString();
}
