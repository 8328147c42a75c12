/*
 * Checks TCheckOut in a fixture shop: the receipt that GetBill lays out at several paper widths,
 * member prices, the share a card pays, points, and what Confirm writes to the database. The
 * fixture builds an order in memory, and CheckOut() makes one TCheckOut for it on first use, so a
 * test that replaces the order resets FCheckOut first. CheckOutWriteTest reads order 130 from the
 * database instead and checks the rows Confirm writes. It also checks how Confirm fails when
 * another connection has changed the order or the card between reading and confirming. All times
 * come from a manual clock, so every written date is fixed.
 */
#include <gtest/gtest.h>

#include <QRect>

#include "checkout/bill.h"
#include "checkout/checkout.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "core/format.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/xfirebird.h"
#include "members/cardchange.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "support/catalogue.h"
#include "support/issuedmember.h"
#include "support/messageboxes.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

QString Blanks(int ACount) {
    return QString(ACount, u' ');
}

// A shop "Nail Bar" whose cashier is 小王, a catalogue of two services and three goods, and the level
// "Gold" (services at 0.9, goods at 0.8). Member 7 holds a Gold card with 50.00 and 5 points.
class CheckOutTest : public ::testing::Test {
protected:
    // FSys is built from DB(), FPutMoneyRules and FPoints, which are declared before it and so
    // already exist. The clock reads 10:30:00, the time every footer and CashDateTime below shows
    // unless a test moves it.
    CheckOutTest() : FSys(DB(), FPutMoneyRules, FPoints, QRect()) {
        FClock.NowValue = EncodeDateTime(2026, 12, 13, 10, 30, 0);
        FSys.ClubName = u"Nail Bar"_s;
        FSys.ClubAddr = u"1 Main St"_s;
        FSys.ClubTel = u"555-0100"_s;
        FSys.CashierName = u"小王"_s;
        FSys.PaperWidth = 32;
        // With both settings on, the card pays for services and goods alike;
        // CardShareFollowsTheSettingsAndTheBalance switches them case by case.
        FSys.AllowDeductServiceMoney = FSys.AllowDeductGoodsMoney = true;
        FPoints.PointRuleUsed = true;
        // With this at 1, the tests below expect a checkout of 90.00 to earn 90 points and one of
        // 99.99 to earn 99.
        FPoints.PointQtyWhenCheckout = 1;
        AddService(FServices, u"Gel Polish"_s, u"Nails"_s, 100);
        AddService(FServices, u"Mani"_s, u"Hands"_s, 99.99);
        AddGoods(FGoods, u"Hand Cream Deluxe"_s, u"Care"_s, 30);
        AddGoods(FGoods, u"指甲锉刀套装组合"_s, u"Tools"_s, 8);
        AddGoods(FGoods, u"Top Coat"_s, u"Polish"_s, 20);
        TMemberLevel* gold = FLevels.AddNew();
        gold->MemberLevelName = u"Gold"_s;
        // Under Gold, Gel Polish at 100 becomes 90.00 and Hand Cream Deluxe at 30 becomes 24.00.
        gold->ServiceDiscount1 = gold->ServiceDiscount2 = 0.9;
        gold->GoodsDiscount1 = gold->GoodsDiscount2 = 0.8;
        IssueMember(
            DB(),
            {.MemberID = 7, .CardNo = u"000007"_s, .MemberLevelName = u"Gold"_s, .Balance = 50, .Point = 5});
    }

    TAnyDBFirebird& DB() { return FDatabase.DB(); }

    // Lines of an order in memory, their prices as the order dialog left them (0 here).
    void AddGoodsLine(const QString& AName, double AQty) {
        // OutIDs count up from 1 across both lists, so no two lines of one order share an OutID.
        TGoodsOut* line = FOrder.GoodsOutList().AddNew();
        line->OutID = ++FLastOutID;
        line->OrderID = FOrder.OrderID;
        line->GoodsName = AName;
        line->OutQty = AQty;
    }
    void AddServiceLine(const QString& AName, double AQty) {
        TServiceOut* line = FOrder.ServiceOutList().AddNew();
        line->OutID = ++FLastOutID;
        line->OrderID = FOrder.OrderID;
        line->ServiceName = AName;
        line->OutQty = AQty;
    }

    // The TCheckOut is built on the first call only: the order is handed over and the money
    // computed once. Settings changed later, such as the paper width or SmallChange, show in the
    // next GetBill.
    TCheckOut& CheckOut() {
        if (!FCheckOut) {
            FCheckOut = std::make_unique<TCheckOut>(
                DB(), TCheckOutSources{FSys, FGoods, FServices, FLevels, FPoints});
            FCheckOut->SetOrder(FOrder);
            FCheckOut->ComputerMoney1();
        }
        return *FCheckOut;
    }
    // LoadMember must succeed for member 7; the money is then computed again so that the member's
    // prices and card share replace the guest's.
    void PresentMember7() {
        ASSERT_TRUE(CheckOut().LoadMember(7));
        CheckOut().ComputerMoney1();
    }
    // Every line ends with CR LF, so the split leaves one empty element at the end; it is checked
    // and dropped, leaving just the printed lines.
    QStringList Receipt() {
        QStringList lines = CheckOut().GetBill().split(u"\r\n"_s);
        EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
        return lines;
    }
    // The thanks line is 14 columns wide (two asterisks and six Chinese characters of two columns
    // each), centred by integer halving: 9 blanks at 32 columns, 5 at 25.
    QStringList Footer(int APaperWidth) {
        return {
            u"收银员：小王"_s,    QString(),           Blanks((APaperWidth - 14) / 2) + u"*谢谢您的光临*"_s,
            u"地址：1 Main St"_s, u"电话：555-0100"_s, u"2026-12-13 10:30:00"_s};
    }

    // Declaration order is construction order: FClock exists before FScopedClock takes it, and the
    // rules and points exist before FSys. FCheckOut, declared last, is destroyed first, before the
    // objects it was given.
    TTestDatabase FDatabase;
    TManualClock FClock;
    TScopedClock FScopedClock{FClock};
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPoints;
    TSys FSys;
    TServiceList FServices;
    TGoodsList FGoods;
    TMemberLevelList FLevels;
    TOrder FOrder;
    int FLastOutID = 0;
    std::unique_ptr<TCheckOut> FCheckOut;
};

}  // namespace

// Goods only and no member: 30.00 × 1 plus 8.00 × 0.5 gives 34.00, all due and all paid in cash.
TEST_F(CheckOutTest, GuestReceiptOfGoodsAtBothWidthsCutsLongNames) {
    FOrder.OrderID = 123;
    AddGoodsLine(u"Hand Cream Deluxe"_s, 1);
    AddGoodsLine(u"指甲锉刀套装组合"_s, 0.5);
    AddGoodsLine(u"Top Coat"_s, 0);  // taken back: not on the receipt
    const QStringList sums = {u"应付金额：  ￥34.00"_s, u"现金支付：  ￥34.00"_s};

    // At 32 columns the fixed columns take 16 and the name column the other 16: the English name
    // is cut to 8 letters, while the Chinese one, 16 columns wide, fits whole. The quantity 0.50
    // fills its 4-column block, so it runs into the price 8.00 with no blank between them.
    EXPECT_EQ(Receipt(), QStringList({Blanks(9) + u"Nail Bar欢迎您"_s, QString(), u"小票号：000123"_s,
                                      QString(32, u'-'), u"商品名称"_s + Blanks(10) + u"单价数量  金额"_s,
                                      u"Hand Cre"_s + Blanks(9) + u"30.00  1  30.00"_s,
                                      u"指甲锉刀套装组合  8.000.50  4.00"_s,
                                      u"商品费合计"_s + Blanks(15) + u"￥34.00"_s, QString(32, u'=')}) +
                             sums + QStringList{QString(32, u'=')} + Footer(32));

    // The same checkout at 25 columns, since GetBill reads the paper width at each call: the name
    // column shrinks to 9, and the heading and the thanks line are centred with 5 blanks instead
    // of 9.
    FSys.PaperWidth = 25;
    EXPECT_EQ(Receipt(), QStringList({Blanks(5) + u"Nail Bar欢迎您"_s, QString(), u"小票号：000123"_s,
                                      QString(25, u'-'), u"商品名称"_s + Blanks(3) + u"单价数量  金额"_s,
                                      u"Hand"_s + Blanks(6) + u"30.00  1  30.00"_s,
                                      u"指甲锉刀"_s + Blanks(3) + u"8.000.50  4.00"_s,
                                      u"商品费合计"_s + Blanks(8) + u"￥34.00"_s, QString(25, u'=')}) +
                             sums + QStringList{QString(25, u'=')} + Footer(25));
}

TEST_F(CheckOutTest, MemberReceiptOfServicesShowsBothPricesPointsAndBalance) {
    FOrder.OrderID = 124;
    AddServiceLine(u"Gel Polish"_s, 1);
    PresentMember7();

    // At Gold prices 100.00 becomes 90.00; the 50.00 balance pays 50.00 and cash pays the other
    // 40.00. The 90 points earned join the 5 held for 95, and the balance ends at 0.00.
    EXPECT_EQ(Receipt(), QStringList({Blanks(9) + u"Nail Bar欢迎您"_s,
                                      QString(),
                                      u"小票号：000124"_s,
                                      u"会员卡号:000007"_s,
                                      u"会员姓名:张三"_s,
                                      u"会员级别:Gold"_s,
                                      QString(32, u'-'),
                                      u"服务项目"_s + Blanks(8) + u"原价 会员价 数量"_s,
                                      u"Gel Polish"_s + Blanks(4) + u"100.00  90.00    1"_s,
                                      Blanks(25) + u"￥90.00"_s,
                                      u"服务费合计(折后)"_s + Blanks(9) + u"￥90.00"_s,
                                      QString(32, u'='),
                                      u"应付金额：    ￥ 90.00"_s,
                                      u"会员卡支付：  ￥ 50.00"_s,
                                      u"现金支付：    ￥ 40.00"_s,
                                      QString(32, u'='),
                                      u"上次积分：5"_s,
                                      u"本次赠送：90"_s,
                                      u"累计积分：95"_s,
                                      u"上次余额：￥50.00"_s,
                                      u"本次扣除：￥50.00"_s,
                                      u"结存余额：￥ 0.00"_s}) +
                             Footer(32));
}

// The amount after ALabel on the first line that starts with it, or alone on the line below; read back
// without blanks and "￥".
QString AmountAfter(const QStringList& AReceipt, const QString& ALabel) {
    // For example, the line 应付金额：  ￥34.00 gives ￥34.00 after the label, and 34.00 once the sign is
    // removed. A missing label yields a text that no amount can equal, so the comparison fails and
    // shows which label was sought.
    for (qsizetype i = 0; i < AReceipt.size(); ++i) {
        if (!AReceipt[i].startsWith(ALabel)) continue;
        QString amount = AReceipt[i].mid(ALabel.size()).trimmed();
        if (amount.isEmpty() && i + 1 < AReceipt.size()) amount = AReceipt[i + 1].trimmed();
        return amount.remove(u"￥"_s).trimmed();
    }
    return u"(no line starts with "_s + ALabel + u")"_s;
}

// Each amount is read back whole from the receipt at the narrowest paper, the usual one and the widest, and
// no line is wider than the paper.
TEST_F(CheckOutTest, NoAmountIsCutAtAnyPaperWidth) {
    // Prices large enough to strain the columns: 999999.99 has nine characters, and 80.5 × 12345.5
    // gives a service sum of 993812.75.
    AddService(FServices, u"Full Set"_s, u"Nails"_s, 12345.5);
    AddGoods(FGoods, u"Crystal Kit"_s, u"Tools"_s, 999999.99);
    const struct {
        double ServiceQty, GoodsQty;
        bool Member;
    } orders[] = {{1, 0, false}, {0, 1, false}, {1, 0, true}, {0, 1, true}, {80.5, 0, false}};
    for (const auto& o : orders) {
        // Each case starts from an empty order and a fresh checkout, because CheckOut() hands the
        // order over only when it builds the TCheckOut.
        FOrder = TOrder();
        FCheckOut.reset();
        if (o.ServiceQty > 0) AddServiceLine(u"Full Set"_s, o.ServiceQty);
        if (o.GoodsQty > 0) AddGoodsLine(u"Crystal Kit"_s, o.GoodsQty);
        if (o.Member) PresentMember7();
        const TServiceOut* service = FOrder.ServiceOutList().Count() ? FOrder.ServiceOutList()[0] : nullptr;
        const TGoodsOut* goods = FOrder.GoodsOutList().Count() ? FOrder.GoodsOutList()[0] : nullptr;
        for (int width : {25, 32, 48}) {
            SCOPED_TRACE(Format(u"width %d, services %g, goods %g, member %d"_s,
                                {width, o.ServiceQty, o.GoodsQty, int(o.Member)})
                             .toStdString());
            FSys.PaperWidth = width;
            const QStringList receipt = Receipt();
            // TBill::Width counts columns the way the layout does, so a Chinese character counts
            // as two.
            for (const QString& line : receipt) EXPECT_LE(TBill::Width(line), width) << line.toStdString();
            const QString section = service ? u"服务费合计"_s : u"商品费合计"_s;
            const double sum = service ? FOrder.ServiceOutList().DiscountedSumMoney()
                                       : FOrder.GoodsOutList().DiscountedSumMoney();
            EXPECT_EQ(AmountAfter(receipt, o.Member ? section + u"(折后)"_s : section), MoneyText(sum));
            EXPECT_EQ(AmountAfter(receipt, u"应付金额："_s), MoneyText(CheckOut().DiscountedTotalMoney));
            EXPECT_EQ(AmountAfter(receipt, u"现金支付："_s), MoneyText(CheckOut().PayByCash1()));
            const double price = service ? service->OriginalOutPrice : goods->OriginalOutPrice;
            // These are the blank-separated words of the receipt; a figure counts as shown only if
            // it appears among them whole, neither cut nor joined to a neighbour.
            const QStringList figures = receipt.join(u' ').split(u' ', Qt::SkipEmptyParts);
            EXPECT_TRUE(figures.contains(MoneyText(price))) << receipt.join(u'\n').toStdString();
            // Each order has one line. For a guest, that line's own amount column carries the sum.
            // A member's line shows prices only, and the sum stands below it with ￥ joined to the
            // figure, as in ￥90.00 above.
            EXPECT_TRUE(figures.contains(o.Member ? u"￥"_s + MoneyText(sum) : MoneyText(sum)));
        }
    }
}

TEST_F(CheckOutTest, SmallChangeLineOnlyWhenSmallChangeIsTaken) {
    FOrder.OrderID = 125;
    AddServiceLine(u"Gel Polish"_s, 1);
    AddServiceLine(u"Mani"_s, 0);  // a service line taken back keeps its own prices
    // With no small change taken, no 抹零优惠 line is printed at all.
    EXPECT_FALSE(Receipt().join(u'\n').contains(u"抹零优惠"_s));

    // This is set on the checkout already built. The next GetBill shows 100.00 due, 3.45 off and
    // 96.55 in cash, each amount right-aligned to the width of 100.00.
    CheckOut().SmallChange = 3.45;
    const QStringList receipt = Receipt();
    const qsizetype due = receipt.indexOf(u"应付金额：  ￥100.00"_s);
    ASSERT_GE(due, 0) << receipt.join(u'\n').toStdString();
    EXPECT_EQ(receipt.mid(due, 3),
              QStringList({u"应付金额：  ￥100.00"_s, u"抹零优惠：  ￥  3.45"_s, u"现金支付：  ￥ 96.55"_s}));
}

TEST_F(CheckOutTest, CardShareFollowsTheSettingsAndTheBalance) {
    AddServiceLine(u"Gel Polish"_s, 1);       // 90.00 for Gold
    AddGoodsLine(u"Hand Cream Deluxe"_s, 1);  // 24.00 for Gold
    const struct {
        double Balance;
        bool Services, Goods;
        double Card;
    } cases[] = {
        {500, true, true, 114}, {500, true, false, 90}, {500, false, true, 24}, {500, false, false, 0},
        {114, true, true, 114}, {50, true, true, 50},   {-20, true, true, -20},
    };
    // Each case writes the balance through DB() and presents the member again on the same
    // checkout, so LoadMember reads the new balance. The card pays the allowed part, capped by the
    // balance: 500 with services only gives 90, 50 gives 50, and -20 gives -20. Cash is always the
    // rest of 114, which is 134 in the last case.
    for (const auto& c : cases) {
        ASSERT_TRUE(
            DB().DoExecNonQuery(Format(u"update t_Member set Balance=%g where MemberID=7"_s, {c.Balance})));
        FSys.AllowDeductServiceMoney = c.Services;
        FSys.AllowDeductGoodsMoney = c.Goods;
        PresentMember7();
        EXPECT_DOUBLE_EQ(CheckOut().PayByMemberCard(), c.Card) << c.Balance << c.Services << c.Goods;
        EXPECT_DOUBLE_EQ(CheckOut().PayByCash0(), 114 - c.Card);
        EXPECT_EQ(CheckOut().PointByCheckOut(), 114) << "points count card and cash alike";
    }
    // Without a member, the guest pays catalogue prices, 100 + 30 = 130, and earns no points.
    CheckOut().ClearMember();
    CheckOut().ComputerMoney1();
    EXPECT_EQ(CheckOut().PayByMemberCard(), 0);
    EXPECT_DOUBLE_EQ(CheckOut().DiscountedTotalMoney, 130) << "a guest pays catalogue prices";
    EXPECT_EQ(CheckOut().PointByCheckOut(), 0);
}

TEST_F(CheckOutTest, PointsDropTheFractionOfAYuanAndTheRuleCanBeOff) {
    AddServiceLine(u"Mani"_s, 1);
    // A service rate of 1 leaves Mani at 99.99 for the member, so the points show the fraction of
    // a yuan dropped: 99, not 100.
    FLevels.FindByName(u"Gold"_s)->ServiceDiscount1 = 1;
    PresentMember7();
    ASSERT_DOUBLE_EQ(CheckOut().DiscountedTotalMoney, 99.99);
    EXPECT_EQ(CheckOut().PointByCheckOut(), 99);
    // The rule is switched off on the fixture's rules after the checkout was built, and the test
    // expects it to take effect at the next call.
    FPoints.PointRuleUsed = false;
    EXPECT_EQ(CheckOut().PointByCheckOut(), 0);
}

namespace {

// Order 130 in the database: Gel Polish ×1 and Hand Cream Deluxe ×2, their prices still 0, read back as
// the open-order list reads it; the cashier pressed checkout at 10:30.
class CheckOutWriteTest : public CheckOutTest {
protected:
    // The rows inserted through DB() are committed so that ExecElsewhere's connection sees them.
    // The lines are then read back as the open-order list reads them, their discounted prices
    // still null.
    void SetUp() override {
        Exec(u"insert into t_Order (OrderID) values (130)"_s);
        Exec(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (1, 130, 'Gel Polish', 1)"_s);
        Exec(
            u"insert into t_Goods_Out (OutID, OrderID, GoodsName, OutQty) values (2, 130, 'Hand Cream Deluxe', 2)"_s);
        ASSERT_TRUE(DB().CommitTrans());
        ASSERT_TRUE(FOrder.LoadFromDB_ByOrderID(DB(), 130));
        ASSERT_TRUE(FOrder.ServiceOutList().LoadFromDB_ByOrderID(DB(), 130));
        ASSERT_TRUE(FOrder.GoodsOutList().LoadFromDB_ByOrderID(DB(), 130));
    }
    void Exec(const QString& ASQL) {
        ASSERT_TRUE(DB().DoExecNonQuery(ASQL)) << DB().LastError().toStdString();
    }
    // Another workstation's statement, committed at once.
    void ExecElsewhere(const QString& ASQL) {
        // A second connection to the same database file, with its own transaction committed before
        // it is freed, so its change may conflict with what DB() read earlier.
        auto other = TxFirebird::CreateIBDatabaseWithTrans(FDatabase.Path());
        other->Open();
        other->DefaultTransaction->StartTransaction();
        other->DefaultTransaction->ExecuteImmediate(ASQL);
        other->DefaultTransaction->Commit();
        TxFirebird::FreeIBDatabaseWithTrans(other);
    }
    // The values of one row, each as text, separated by blanks.
    QString Row(const QString& ASQL) {
        // Values of the row the dataset stands on, each as AsString gives it (100, not 100.00),
        // with null written as the word null; an empty text shows up as two blanks in a row.
        const auto rows = DB().DoSelect_DataSet(ASQL);
        QStringList values;
        for (const TField* field : rows->Fields())
            values << (field->Value().isNull() ? u"null"_s : field->AsString());
        return values.join(u' ');
    }
    QString OrderMoney() {
        return Row(
            u"select MemberID, CardNo, MemberName, OriginalGoodsMoney, OriginalServiceMoney, "
            "DiscountedGoodsMoney, DiscountedServiceMoney, OriginalTotalMoney, CuttedTotalMoney, "
            "DiscountedTotalMoney, PayByMemberCard, PayByCash0, PayByCash1, SmallChange, AcceptMoney, "
            "BackMoney, Point, CashierName from t_Order where OrderID=130"_s);
    }
    // With one service line and one goods line, the cross join yields a single row holding the
    // discounted price written to each.
    QString LinePrices() {
        return Row(
            u"select s.DiscountedOutPrice, g.DiscountedOutPrice from t_Service_Out s, t_Goods_Out g"_s);
    }
    // Order 130 is the only order, so exactly one row without a payment time means it is still
    // open.
    bool OrderIsOpen() {
        return DB().DoSelect_ScalarInt(u"select count(*) from t_Order where CashDateTime is null"_s) == 1;
    }
};

}  // namespace

// A guest with 0.50 small change: 100 + 30 × 2 = 160 due, and 159.50 in cash. The receipt is taken
// before Confirm, and PaidBill matches it because the clock did not move.
TEST_F(CheckOutWriteTest, GuestCheckoutWritesPricesTotalsAndTheReceipt) {
    CheckOut().SmallChange = 0.5;
    const QString receipt = CheckOut().GetBill();
    ASSERT_EQ(CheckOut().Confirm(), TCheckOutResult::Committed) << DB().LastError().toStdString();
    EXPECT_EQ(CheckOut().PaidBill(), receipt);

    EXPECT_EQ(LinePrices(), u"100 30"_s);
    // MemberID 0 with an empty card number and name gives three blanks in a row. Then come goods
    // 60 and services 100, both undiscounted, a total of 160 with nothing cut, no card, 160 and
    // 159.5 in cash, 0.5 small change, 159.5 accepted, nothing back and no points.
    EXPECT_EQ(OrderMoney(), u"0   60 100 60 100 160 0 160 0 160 159.5 0.5 159.5 0 0 小王"_s);
    EXPECT_EQ(Row(u"select Bill, CashDateTime from t_Order"_s), receipt + u" 2026-12-13 10:30:00"_s);
    EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Member_Trans"_s), 0);
}

TEST_F(CheckOutWriteTest, MemberCheckoutChargesTheCardAndRecordsTheTransaction) {
    PresentMember7();
    ASSERT_EQ(CheckOut().Confirm(), TCheckOutResult::Committed);

    EXPECT_EQ(LinePrices(), u"90 24"_s);
    // At Gold prices, goods 60 × 0.8 = 48 and services 90, so 22 of 160 is cut and 138 is due. The
    // card pays its whole 50 and cash pays 88. The 138 points are earned on card and cash
    // together, making 143 with the 5 already held.
    EXPECT_EQ(OrderMoney(), u"7 000007 张三 60 100 48 90 160 22 138 50 88 88 0 88 0 138 小王"_s);
    EXPECT_EQ(Row(u"select Balance, Point from t_Member"_s), u"0 143"_s);
    // One transaction records the 50 leaving the card, its balance going from 50 to 0, tied to
    // order 130 at the fixed time.
    EXPECT_EQ(
        Row(u"select MemberID, CardNo, TransType, InMoney, OutMoney, OldMoney, NewMoney, Point, OrderID, "
            "CashierName, TransDateTime from t_Member_Trans"_s),
        u"7 000007 3 0 50 50 0 0 130 小王 2026-12-13 10:30:00"_s);
}

// Each line keeps the commission per unit the catalogue gives at payment; a line whose item left the
// catalogue keeps none.
TEST_F(CheckOutWriteTest, PaidLinesKeepTheirCommission) {
    // With DianZhong set on its line, Gel Polish is expected to keep MarkedCommission (15), not
    // Commission (10).
    TService* gelPolish = FServices.FindServiceByName(u"Gel Polish"_s);
    gelPolish->Commission = 10;
    gelPolish->MarkedCommission = 15;
    FGoods.FindGoodsByName(u"Hand Cream Deluxe"_s)->Commission = 3.5;
    for (const auto& line : FOrder.ServiceOutList()) line->DianZhong = true;
    // Old Art exists in the database and in the order but not in the catalogue, so its
    // UnitCommission stays null.
    Exec(u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (3, 130, 'Old Art', 1)"_s);
    TServiceOut* oldArt = FOrder.ServiceOutList().AddNew();
    oldArt->OutID = 3;
    oldArt->ServiceName = u"Old Art"_s;
    oldArt->OutQty = 1;
    PresentMember7();
    ASSERT_EQ(CheckOut().Confirm(), TCheckOutResult::Committed) << DB().LastError().toStdString();

    EXPECT_EQ(Row(u"select a.UnitCommission, b.UnitCommission from t_Service_Out a, t_Service_Out b"
                  " where a.OutID = 1 and b.OutID = 3"_s),
              u"15 null"_s);
    EXPECT_EQ(Row(u"select UnitCommission from t_Goods_Out"_s), u"3.5"_s);
}

// The cashier opened the checkout at 10:30 and confirmed it minutes later.
TEST_F(CheckOutWriteTest, TheOrderIsPaidAtTheMomentOfConfirmation) {
    PresentMember7();
    CheckOut().GetBill();
    // The clock moves after the receipt was first built. Confirm stamps the order, the card
    // transaction and the bill's date line with the new time, so PaidBill differs from the earlier
    // GetBill and is what the order row stores.
    FClock.NowValue = EncodeDateTime(2026, 12, 13, 10, 34, 56);
    ASSERT_EQ(CheckOut().Confirm(), TCheckOutResult::Committed);

    const QString paid = u"2026-12-13 10:34:56"_s;
    EXPECT_EQ(Row(u"select CashDateTime from t_Order"_s), paid);
    EXPECT_EQ(Row(u"select TransDateTime from t_Member_Trans"_s), paid);
    EXPECT_TRUE(CheckOut().PaidBill().contains(u"\r\n"_s + paid + u"\r\n"_s));
    EXPECT_EQ(Row(u"select Bill from t_Order"_s), CheckOut().PaidBill());
}

// Write failures, each found at confirmation: nothing of the checkout may stay.
TEST_F(CheckOutWriteTest, AFailedWriteLeavesTheOrderOpenAndTheCardUntouched) {
    const struct {
        const char* Case;
        QString Elsewhere;
        TCheckOutResult Result;
    } cases[] = {
        {"a recharge at another till between presentation and confirmation",
         u"update t_Member set Balance=Balance+300 where MemberID=7"_s, TCheckOutResult::Failed},
        {"the order checked out at another till", u"update t_Order set CashDateTime='2026-12-13 10:29:00'"_s,
         TCheckOutResult::AlreadyClosed},
        {"the order row removed", u"delete from t_Order"_s, TCheckOutResult::Failed},
        {"the card reported lost at another till", u"update t_Member set IsLost=1 where MemberID=7"_s,
         TCheckOutResult::CardRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // A fresh checkout for each case, so each one presents the member as the database holds it
        // before the other till's change.
        FCheckOut.reset();
        PresentMember7();
        // The change is committed by another connection after the member was presented and before
        // Confirm.
        ExecElsewhere(c.Elsewhere);
        // This is read after the other till's change, so in the recharge case the raised balance
        // is what must stay.
        const QString before = Row(u"select Balance, Point from t_Member"_s);

        EXPECT_EQ(CheckOut().Confirm(), c.Result);

        EXPECT_EQ(LinePrices(), u"null null"_s) << "no discounted price was written";
        EXPECT_EQ(Row(u"select Balance, Point from t_Member"_s), before);
        EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Member_Trans"_s), 0);
        // The order and the member are restored through the other connection; re-inserting order
        // 130 also brings back a deleted row and drops a payment time set elsewhere.
        ExecElsewhere(u"delete from t_Order"_s);
        ExecElsewhere(u"insert into t_Order (OrderID) values (130)"_s);
        ExecElsewhere(u"update t_Member set Balance=50, Point=5, IsLost=0"_s);
        EXPECT_TRUE(OrderIsOpen());
        if (c.Result == TCheckOutResult::CardRefused) {
            EXPECT_TRUE(CheckOut().Member().IsLost) << "the member is shown as the card is now";
            EXPECT_TRUE(CheckOut().CardRefusal().contains(u"会员卡000007（张三）挂失中"_s));
        }
    }
}

// A card reported lost pays nothing, takes no recharge and gives no deduction, also when it was reported lost
// at another till after this one read it; reported found, or with its member moved to a new card, it does
// all three again.
TEST_F(CheckOutWriteTest, ALostCardMovesNoMoneyUntilFoundOrMovedToANewCard) {
    enum TState { csLost, csLostAfterRead, csFound, csMovedToANewCard };
    enum TOperation { opPay, opRecharge, opDeduct };
    const struct {
        TState State;
        bool MoneyMoves;
    } states[] = {{csLost, false}, {csLostAfterRead, false}, {csFound, true}, {csMovedToANewCard, true}};
    TBoxes boxes;
    for (const auto& s : states) {
        for (const TOperation operation : {opPay, opRecharge, opDeduct}) {
            SCOPED_TRACE(testing::Message() << "state " << s.State << ", operation " << operation);
            // Each pass restores card 000007 with 50.00 and 5 points, removes every transaction
            // and reopens the order, then marks the card lost in every state but csLostAfterRead.
            ExecElsewhere(u"update t_Member set Balance=50, Point=5, IsLost=0, CardNo='000007'"_s);
            ExecElsewhere(u"delete from t_Member_Trans"_s);
            ExecElsewhere(u"update t_Order set CashDateTime=null"_s);
            FCheckOut.reset();
            if (s.State != csLostAfterRead) ExecElsewhere(u"update t_Member set IsLost=1 where MemberID=7"_s);
            if (s.State == csFound) {
                // For a found card, this connection clears the loss and commits.
                ASSERT_TRUE(TMember::T_UpdateIsLost(DB(), 7, false) && DB().CommitTrans());
            } else if (s.State == csMovedToANewCard) {
                // The member moves to card 000099, after which the test expects money to move
                // again.
                ASSERT_TRUE(TCardChange::Change(DB(), 7, QString(), u"000099"_s, u"小王"_s, FClock.NowValue));
            }
            TMember card;
            ASSERT_TRUE(card.LoadByMemberID(DB(), 7));
            // Only a payment presents the member; the recharge and the deduction work on the
            // TMember read just above.
            if (operation == opPay) PresentMember7();
            // The card is lost only now, after both the checkout and the card were read, so the
            // refusal has to rest on the database at the moment money moves.
            if (s.State == csLostAfterRead) ExecElsewhere(u"update t_Member set IsLost=1 where MemberID=7"_s);

            TMemberTrans trans;
            switch (operation) {
                case opPay:
                    EXPECT_EQ(CheckOut().Confirm(),
                              s.MoneyMoves ? TCheckOutResult::Committed : TCheckOutResult::CardRefused);
                    break;
                case opRecharge:
                    EXPECT_EQ(TMoneyPut::Recharge(DB(), card, 100, 0, 100, u"小王"_s, FClock.NowValue,
                                                  FPoints, trans),
                              s.MoneyMoves);
                    break;
                case opDeduct:
                    EXPECT_EQ(TMoneyDeduct::Deduct(DB(), card, 10, u"小王"_s, FClock.NowValue, trans),
                              s.MoneyMoves);
                    break;
            }
            // Money moved exactly when the balance left 50 and one transaction of type below 4 was
            // written; the order closes only when a payment went through.
            EXPECT_EQ(DB().DoSelect_Scalar(u"select Balance from t_Member"_s).toDouble() != 50, s.MoneyMoves);
            EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Member_Trans where TransType<4"_s),
                      s.MoneyMoves ? 1 : 0);
            EXPECT_EQ(OrderIsOpen(), operation != opPay || !s.MoneyMoves);
        }
    }
}
