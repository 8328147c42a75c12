/*
 * Writes fixed orders, order lines and member transactions through plain inserts, and fills
 * matching in-memory catalogues. The helpers derive each order's money columns from a few inputs,
 * so the figures in a row agree with each other. Every statement is checked, but only
 * WriteSalesDays commits; WriteBusyDay leaves its rows in the caller's transaction.
 */
#include "support/salesdays.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include "data/anydb.h"
#include "model/goods.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

namespace {

// A failing statement is reported with its text and error, and the inserts after it still run.
void Run(TAnyDB& ADB, const QString& ASql) {
    EXPECT_TRUE(ADB.DoExecNonQuery(ASql)) << ASql.toStdString() << "\n" << ADB.LastError().toStdString();
}

// Order 3 traced: service 80 plus goods 40 gives total 120; less discount 12 gives 108 due; less
// card 50 gives 58; less small change 3 gives the 55 paid in cash.
void PaidOrder(TAnyDB& ADB, int AOrderID, const QString& ACashTime, int AMemberID, double AService,
               double AGoods, double ADiscount, double ACard, double ASmallChange) {
    const double total = AService + AGoods;
    const double due = total - ADiscount;
    const double cash0 = due - ACard;
    // A guest (member 0) gets empty card and name. Any other member gets the one test member's
    // card and name, whatever AMemberID is.
    const QString card = AMemberID ? u"'000007'"_s : u"''"_s;
    const QString name = AMemberID ? u"'张三'"_s : u"''"_s;
    // Original and discounted money take the same values, AcceptMoney equals the cash paid, and no
    // change is given back.
    Run(ADB,
        u"insert into t_Order (OrderID, MemberID, CardNo, MemberName, OriginalServiceMoney,"
        " OriginalGoodsMoney, DiscountedServiceMoney, DiscountedGoodsMoney, OriginalTotalMoney,"
        " CuttedTotalMoney, DiscountedTotalMoney, PayByMemberCard, PayByCash0, SmallChange, PayByCash1,"
        " Point, AcceptMoney, BackMoney, CashierName, CashDateTime) values"
        " (%1, %2, %3, %4, %5, %6, %5, %6, %7, %8, %9, %10, %11, %12, %13, 0, %13, 0, '小王', '%14')"_s
            .arg(AOrderID)
            .arg(AMemberID)
            .arg(card, name)
            .arg(AService)
            .arg(AGoods)
            .arg(total)
            .arg(ADiscount)
            .arg(due)
            .arg(ACard)
            .arg(cash0)
            .arg(ASmallChange)
            .arg(cash0 - ASmallChange)
            .arg(ACashTime));
}

// InMoney and NewMoney are cash plus bonus, with OldMoney 0, so the first row records 600. Every
// row belongs to member 7.
void MemberTrans(TAnyDB& ADB, int ATransID, int AType, const QString& ATime, double ACash, double ABonus,
                 double AOut) {
    Run(ADB,
        u"insert into t_Member_Trans (TransID, MemberID, MemberName, CardNo, TransType, TransDateTime,"
        " InMoney, AcceptMoney, PresentMoney, OutMoney, OldMoney, NewMoney, CashierName) values"
        " (%1, 7, '张三', '000007', %2, '%3', %4, %5, %6, %7, 0, %4, '小王')"_s.arg(ATransID)
            .arg(AType)
            .arg(ATime)
            .arg(ACash + ABonus)
            .arg(ACash)
            .arg(ABonus)
            .arg(AOut));
}

// AWaiter, ADianZhong and AJiaBang go into the SQL unquoted, so callers pass either null or an
// already quoted value. Each line is one unit at 100 list price and 90 discounted.
void ServiceLine(TAnyDB& ADB, int AOutID, int AOrderID, const QString& AName, const QString& AWaiter,
                 const QString& ADianZhong, const QString& AJiaBang) {
    Run(ADB,
        u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice,"
        " DiscountedOutPrice, WaiterName, DianZhong, JiaBang) values (%1, %2, '%3', 1, 100, 90, %4, %5, %6)"_s
            .arg(AOutID)
            .arg(AOrderID)
            .arg(AName, AWaiter, ADianZhong, AJiaBang));
}

// Goods lines all belong to order 1 and get their waiter name quoted here, unlike ServiceLine.
void GoodsLine(TAnyDB& ADB, int AOutID, const QString& AWaiter, double AQty) {
    Run(ADB,
        u"insert into t_Goods_Out (OutID, OrderID, GoodsName, OutQty, OriginalOutPrice,"
        " DiscountedOutPrice, WaiterName) values (%1, 1, '护手霜', %2, 30, 24, '%3')"_s.arg(AOutID)
            .arg(AQty)
            .arg(AWaiter));
}

}  // namespace

void WriteSalesDays(TAnyDB& ADB) {
    PaidOrder(ADB, 1, u"2026-12-01 10:00:00"_s, 0, 100, 30, 0, 0, 0.5);
    PaidOrder(ADB, 2, u"2026-12-01 15:00:00"_s, 7, 200, 0, 20, 180, 0);
    PaidOrder(ADB, 3, u"2026-12-02 23:59:59"_s, 7, 80, 40, 12, 50, 3);
    PaidOrder(ADB, 4, u"2026-12-03 00:00:00"_s, 0, 10, 0, 0, 0, 0);
    PaidOrder(ADB, 5, u"2026-11-30 23:59:59"_s, 0, 10, 0, 0, 0, 0);
    // An order with only its key, standing for one still open.
    Run(ADB, u"insert into t_Order (OrderID) values (6)"_s);

    MemberTrans(ADB, 1, 1, u"2026-12-01 11:00:00"_s, 500, 100, 0);
    MemberTrans(ADB, 2, 1, u"2026-12-02 09:00:00"_s, 200, 0, 0);
    // These two rows move money out, not in.
    MemberTrans(ADB, 3, 2, u"2026-12-02 09:30:00"_s, 0, 0, 20);
    MemberTrans(ADB, 4, 3, u"2026-12-02 23:59:59"_s, 0, 0, 50);
    MemberTrans(ADB, 5, 1, u"2026-12-03 08:00:00"_s, 300, 0, 0);

    // Quoted names and a bare null, ready for ServiceLine's unquoted slots.
    const QString red = u"'小红'"_s, blue = u"'小蓝'"_s, none = u"null"_s;
    ServiceLine(ADB, 1, 1, u"美甲"_s, red, u"0"_s, u"0"_s);
    ServiceLine(ADB, 2, 1, u"美甲"_s, red, u"0"_s, u"0"_s);
    ServiceLine(ADB, 3, 1, u"美甲"_s, red, u"1"_s, u"0"_s);
    ServiceLine(ADB, 4, 1, u"美甲"_s, red, u"0"_s, u"1"_s);
    ServiceLine(ADB, 5, 1, u"美甲"_s, red, none, none);
    ServiceLine(ADB, 6, 1, u"美甲"_s, red, u"1"_s, u"1"_s);
    ServiceLine(ADB, 7, 1, u"旧项目"_s, blue, u"0"_s, u"0"_s);
    ServiceLine(ADB, 8, 1, u"手部护理"_s, none, u"0"_s, u"0"_s);
    ServiceLine(ADB, 9, 6, u"美甲"_s, red, u"0"_s, u"0"_s);
    GoodsLine(ADB, 10, u"小蓝"_s, 2);
    GoodsLine(ADB, 11, u"小红"_s, 1);
    // One commit for every row above.
    EXPECT_TRUE(ADB.CommitTrans());
}

void WriteBusyDay(TAnyDB& ADB, int ACount) {
    const QDateTime opening(QDate(2026, 11, 15), QTime(10, 0));
    // Keys run from 101, each order one second after the previous and paid 10 in cash, so ACount
    // orders take in 10 times ACount.
    for (int i = 0; i < ACount; ++i)
        PaidOrder(ADB, 101 + i, opening.addSecs(i).toString(u"yyyy-MM-dd hh:mm:ss"_s), 0, 10, 0, 0, 0, 0);
}

// Sets only names, prices and commissions. Only 美甲 gets requested and overtime commissions.
void AddSalesCatalogue(TServiceList& AServices, TGoodsList& AGoods) {
    TService* nails = AServices.AddNew();
    nails->ServiceName = u"美甲"_s;
    nails->ServicePrice = 100;
    nails->Commission = 10;
    nails->MarkedCommission = 15;
    nails->OvertimeCommission = 12;
    TService* hands = AServices.AddNew();
    hands->ServiceName = u"手部护理"_s;
    hands->ServicePrice = 50;
    hands->Commission = 5;
    TGoods* cream = AGoods.AddNew();
    cream->GoodsName = u"护手霜"_s;
    cream->OutPrice = 30;
    cream->Commission = 3;
}
