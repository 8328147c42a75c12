/*
 * Provides a small salon for payment tests: a fresh test database with one service and one member
 * card, a manual clock installed for the shop's lifetime, and the settings, rules and lists that
 * checkout and card operations need. Sell, Recharge, Deduct and SellPackage each move the clock
 * one minute forward and then call the program's own checkout, recharge, deduction or package
 * sale. Each of these passes Settings().ShiftID along. Tests set that field after opening a shift,
 * so only operations made afterwards carry its ID.
 */
#pragma once

#include <QRect>

#include "checkout/checkout.h"
#include "core/clock.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "packages/package.h"
#include "packages/packagesale.h"
#include "payments/payments.h"
#include "support/issuedmember.h"
#include "support/testdatabase.h"

// A salon selling one service, 法式美甲 at 100.00, with one member card (MemberID 1, empty): sales,
// recharges, deductions and package sales made through the program's own operations, in the shift ShiftID.
class TPaymentShop {
public:
    static constexpr int MemberID = 1;
    // IDs of starting methods after cash, whose ID is TPayMethodList::CashID.
    static constexpr int WeChat = 2, Alipay = 3, BankCard = 4;

    // FSettings is built in the initializer list from DB(), FPutMoneyRules and FPointRules; this
    // works only because those members are declared before FSettings and are therefore already
    // constructed.
    TPaymentShop() : FSettings(DB(), FPutMoneyRules, FPointRules, QRect()) {
        using namespace Qt::StringLiterals;
        // A fixed start time; every operation below adds one minute to it.
        FClock.NowValue = EncodeDateTime(2026, 12, 13, 9, 0, 0);
        FSettings.CashierName = u"收银员001"_s;
        FSettings.PaperWidth = 32;
        FSettings.AllowDeductServiceMoney = true;
        DB().DoExecNonQuery(
            u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('法式美甲', '美甲', 100)"_s);
        // Committed before FServices loads, so the list finds the new service.
        DB().CommitTrans();
        FServices.LoadFromDB(DB());
        IssueMember(DB(), {.MemberID = MemberID});
    }

    TAnyDBFirebird& DB() { return FDatabase.DB(); }
    TSys& Settings() { return FSettings; }
    TManualClock& Clock() { return FClock; }

    // Checks out a new order of AQty services, for the member when AMember; the receipt in AReceipt.
    TCheckOutResult Sell(double AQty, bool AMember, const TPayChoice& AChoice, QString* AReceipt = nullptr) {
        using namespace Qt::StringLiterals;
        // The clock counts in days, so 1/24/60 is one minute; each operation gets its own distinct
        // time.
        FClock.NowValue += 1.0 / 24 / 60;
        // Order IDs count up from 1 in each shop, so tests can name the first order as 1, as
        // ReadOrderShares calls do.
        const int orderID = ++FLastOrderID;
        DB().DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(orderID));
        // OutID reuses the order ID because each order has exactly one service line; AQty may be
        // fractional, for example 1.5 for 150.00.
        DB().DoExecNonQuery(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (%1, %1, '法式美甲', %2)"_s
                .arg(orderID)
                .arg(AQty));
        // Committed so the loads and the checkout below see the new order and its line.
        DB().CommitTrans();
        TOrder order;
        order.OrderID = orderID;
        order.ServiceOutList().LoadFromDB_ByOrderID(DB(), orderID);
        TCheckOut checkout(DB(), {FSettings, FGoods, FServices, FLevels, FPointRules});
        checkout.SetOrder(order);
        // Only with AMember does the card pay first, before the chosen methods split what is left.
        if (AMember) checkout.LoadMember(MemberID);
        checkout.ComputerMoney1();
        checkout.PayChoice = AChoice;
        const TCheckOutResult result = checkout.Confirm();
        // The receipt is filled whatever Confirm returned.
        if (AReceipt) *AReceipt = checkout.PaidBill();
        return result;
    }

    // With no shares, the recharge counts as cash, as the shift test's drawer total shows.
    bool Recharge(double ACash, const TPayShares& AShares = {}) {
        FClock.NowValue += 1.0 / 24 / 60;
        TMember card;
        TMemberTrans trans;
        return card.LoadByMemberID(DB(), MemberID) &&
               TMoneyPut::Recharge(DB(), card, ACash, 0, ACash, FSettings.CashierName, TClock::Now(),
                                   FPointRules, trans, {AShares, FSettings.ShiftID});
    }

    bool Deduct(double AAmount) {
        FClock.NowValue += 1.0 / 24 / 60;
        TMember card;
        TMemberTrans trans;
        return card.LoadByMemberID(DB(), MemberID) &&
               TMoneyDeduct::Deduct(DB(), card, AAmount, FSettings.CashierName, TClock::Now(), trans,
                                    FSettings.ShiftID);
    }

    // A package of one 法式美甲 at APrice, sold to the member and paid by the card or by AShares.
    bool SellPackage(double APrice, TPackageSale::TPayment APayment, const TPayShares& AShares = {}) {
        using namespace Qt::StringLiterals;
        FClock.NowValue += 1.0 / 24 / 60;
        // Each call saves a new catalogue package with a numbered name, so repeated sales never
        // reuse one name.
        TPackage package{0, u"法式美甲卡%1"_s.arg(++FLastPackage), APrice, 0, 0, {{u"法式美甲"_s, 1}}};
        TMember card;
        TMemberTrans trans;
        QList<THeldPackage> held;
        // The && chain stops at the first failure, so a package that fails to save is never sold.
        return TPackageCatalogue::Save(DB(), package) && card.LoadByMemberID(DB(), MemberID) &&
               TPackageSale::Sell(DB(), card, package, APayment, FSettings.CashierName, TClock::Now(), trans,
                                  held, {AShares, FSettings.ShiftID});
    }

private:
    TTestDatabase FDatabase;
    TManualClock FClock;
    // Declared after FClock, so it is constructed after the clock and destroyed before it.
    TScopedClock FScopedClock{FClock};
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    TSys FSettings;
    TServiceList FServices;
    TGoodsList FGoods;
    TMemberLevelList FLevels;
    int FLastOrderID = 0;
    int FLastPackage = 0;
};
