#pragma once

#include <QRect>

#include <memory>

#include "checkout/checkout.h"
#include "core/clock.h"
#include "members/cardmoney.h"
#include "members/cardtrans.h"
#include "members/member.h"
#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/order.h"
#include "packages/package.h"
#include "packages/packagesale.h"
#include "support/catalogue.h"
#include "support/issuedmember.h"

// A shop with two services, 手部护理 at 30 (commission 5) and 法式美甲 at 50, on 2026-12-13, and member 7
// whose card was charged with 100 by a recharge, so that the books account for every yuan on it. A second
// till of the shop finds the card issued.
class TPackageShop {
public:
    static constexpr int MemberID = 7;

    explicit TPackageShop(TAnyDB& ADB, bool AIssueCard = true)
        : FDB(ADB), FSys(ADB, FPutMoneyRules, FPoints, QRect()) {
        using namespace Qt::StringLiterals;
        FClock.NowValue = EncodeDateTime(2026, 12, 13, 10, 30, 0);
        FSys.CashierName = u"小王"_s;
        FSys.ClubName = u"Nail Bar"_s;
        FSys.PaperWidth = 32;
        FSys.AllowDeductServiceMoney = FSys.AllowDeductGoodsMoney = true;
        AddService(FServices, u"手部护理"_s, u"护理"_s, 30);
        AddService(FServices, u"法式美甲"_s, u"美甲"_s, 50);
        FServices[0]->Commission = 5;  // per 手部护理
        if (!AIssueCard) return;
        const TMember card = IssueMember(ADB, {.MemberID = MemberID, .CardNo = u"000007"_s});
        TMemberTrans trans;
        TMoneyPut::Recharge(ADB, card, 100, 0, 100, FSys.CashierName, FClock.NowValue, FPoints, trans);
    }

    TAnyDB& DB() { return FDB; }
    TManualClock& Clock() { return FClock; }
    const TServiceList& Services() const { return FServices; }
    TCheckOutSources Sources() { return {FSys, FGoods, FServices, FLevels, FPoints}; }
    const TSys& Settings() const { return FSys; }

    TMember Card() {
        TMember card;
        card.LoadByMemberID(FDB, MemberID);
        return card;
    }

    // A package of the catalogue, saved.
    TPackage SavedPackage(const QString& AName, const QList<TPackageItem>& AItems, double APrice,
                          int AValidDays = 0, int ASharedUses = 0) {
        TPackage package{0, AName, APrice, AValidDays, ASharedUses, AItems};
        TPackageCatalogue::Save(FDB, package);
        return package;
    }

    // APackage sold to member 7 on the clock's day.
    bool Sell(const TPackage& APackage, TPackageSale::TPayment APayment = TPackageSale::pyMethods) {
        TMemberTrans trans;
        QList<THeldPackage> held;
        return TPackageSale::Sell(FDB, Card(), APackage, APayment, FSys.CashierName, FClock.NowValue, trans,
                                  held);
    }

    // An open order saved with one line per service and quantity, under the next keys; its ID.
    int SaveOrder(const QList<std::pair<QString, double>>& ALines) {
        using namespace Qt::StringLiterals;
        const int orderID = FDB.GetNextKeyID(u"t_Order"_s, u"OrderID"_s);
        bool saved = FDB.DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(orderID));
        for (const auto& [service, qty] : ALines)
            saved = saved &&
                    FDB.DoExecNonQuery(
                        u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) "
                        "values (%1, %2, '%3', %4)"_s.arg(FDB.GetNextKeyID(u"t_Service_Out"_s, u"OutID"_s))
                            .arg(orderID)
                            .arg(service)
                            .arg(qty));
        return saved && FDB.CommitTrans() ? orderID : 0;
    }

    // The checkout of a saved order with member 7's card presented.
    std::unique_ptr<TCheckOut> Present(TOrder& AOrder, int AOrderID) {
        AOrder.OrderID = AOrderID;
        AOrder.ServiceOutList().LoadFromDB_ByOrderID(FDB, AOrderID);
        auto checkout = std::make_unique<TCheckOut>(FDB, Sources());
        checkout->SetOrder(AOrder);
        checkout->LoadMember(MemberID);
        checkout->ComputerMoney1();
        return checkout;
    }

    // Uses left of each of member 7's packages, those ending first first.
    QList<int> UsesLeft() {
        QList<THeldPackage> held;
        THeldPackage::LoadOfMember(FDB, MemberID, false, held);
        QList<int> left;
        for (const THeldPackage& package : held) left << package.UsesLeft;
        return left;
    }

private:
    TAnyDB& FDB;
    TManualClock FClock;
    TScopedClock FScopedClock{FClock};
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPoints;
    TSys FSys;
    TServiceList FServices;
    TGoodsList FGoods;
    TMemberLevelList FLevels;
};
