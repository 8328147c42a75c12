// The checkout the benchmarks confirm: a shop of two items and an open order of one service and two
// goods for a member, priced and with its receipt, as the cashier has it before pressing OK.

#pragma once

#include <benchmark/benchmark.h>

#include <QRect>

#include <memory>

#include "checkout/checkout.h"
#include "core/datetime.h"
#include "data/anydb.h"
#include "memberdatabase.h"
#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"

// What the checkout reads besides the order: a catalogue of two items, no levels, points per yuan.
class TShop {
public:
    explicit TShop(TAnyDB& ADB) : FSettings(ADB, FPutMoneyRules, FPointRules, QRect()) {
        using namespace Qt::StringLiterals;
        FSettings.CashierName = u"收银员001"_s;
        FSettings.PaperWidth = 32;
        FSettings.AllowDeductServiceMoney = FSettings.AllowDeductGoodsMoney = true;
        FPointRules.PointRuleUsed = true;
        FPointRules.PointQtyWhenCheckout = 1;
        TService* service = FServices.AddNew();
        service->ServiceName = u"法式美甲"_s;
        service->ServiceType = u"美甲"_s;
        service->ServicePrice = 128;
        TGoods* goods = FGoods.AddNew();
        goods->GoodsName = u"护手霜"_s;
        goods->GoodsType = u"护理品"_s;
        goods->OutPrice = 35;
    }

    TCheckOutSources Sources() const { return {FSettings, FGoods, FServices, FLevels, FPointRules}; }

private:
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    TSys FSettings;
    TServiceList FServices;
    TGoodsList FGoods;
    TMemberLevelList FLevels;
};

// An open order with its two lines, stored and committed, and its checkout for the next member, priced and
// with its receipt: everything the cashier has before pressing OK.
class TReadyCheckOut {
public:
    TReadyCheckOut(TAnyDB& ADB, const TShop& AShop, int AOrderID, int AMemberID)
        : CheckOut(ADB, AShop.Sources()) {
        using namespace Qt::StringLiterals;
        ADB.DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(AOrderID));
        ADB.DoExecNonQuery(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) "
            "values (%1, %1, '法式美甲', 1)"_s.arg(AOrderID));
        ADB.DoExecNonQuery(
            u"insert into t_Goods_Out (OutID, OrderID, GoodsName, OutQty) "
            "values (%1, %1, '护手霜', 2)"_s.arg(AOrderID));
        ADB.CommitTrans();
        FOrder.OrderID = AOrderID;
        FOrder.CashDateTime = EncodeDateTime(2026, 12, 13) + 0.5;
        AddLine(FOrder.ServiceOutList(), AOrderID, 1,
                [](TServiceOut& ALine) { ALine.ServiceName = u"法式美甲"_s; });
        AddLine(FOrder.GoodsOutList(), AOrderID, 2, [](TGoodsOut& ALine) { ALine.GoodsName = u"护手霜"_s; });
        CheckOut.SetOrder(FOrder);
        CheckOut.LoadMember(AMemberID);
        CheckOut.ComputerMoney1();
    }

    TCheckOut CheckOut;

private:
    template <class TLines, class TName>
    static void AddLine(TLines& ALines, int AOrderID, double AQty, TName ASetName) {
        auto* line = ALines.AddNew();
        line->OutID = AOrderID;
        line->OrderID = AOrderID;
        line->OutQty = AQty;
        ASetName(*line);
    }

    TOrder FOrder;
};

// Makes the next order outside the timing; orders are numbered on over every run, as the database is shared.
inline std::unique_ptr<TReadyCheckOut> NextCheckOut(benchmark::State& state, TAnyDB& ADB, const TShop& AShop,
                                                    TMemberPicker& AMembers) {
    using namespace Qt::StringLiterals;
    state.PauseTiming();
    const int orderID = ADB.DoSelect_ScalarInt(u"select coalesce(max(OrderID), 0) + 1 from t_Order"_s);
    auto ready = std::make_unique<TReadyCheckOut>(ADB, AShop, orderID, AMembers.NextThatMayPay());
    state.ResumeTiming();
    return ready;
}

// The timed loop of the program's checkout: one confirmation of a ready order each.
inline void ConfirmCheckOuts(benchmark::State& state, TAnyDB& ADB, const TShop& AShop) {
    TMemberPicker members;
    for (auto _ : state) {
        const auto ready = NextCheckOut(state, ADB, AShop, members);
        if (const TCheckOutResult result = ready->CheckOut.Confirm(); result != TCheckOutResult::Committed) {
            const QString why =
                ADB.LastError() + ready->CheckOut.CardRefusal() + ready->CheckOut.PaymentRefusal().Error;
            state.SkipWithError(
                ("not committed (" + std::to_string(int(result)) + "): " + why.toStdString()).c_str());
            break;
        }
    }
}
