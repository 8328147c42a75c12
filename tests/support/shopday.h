#pragma once

#include <QRect>

#include "core/clock.h"
#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/service.h"
#include "model/sys.h"
#include "payments/paysplit.h"

class TAnyDB;

// A day of a salon's work on 2026-12-12, written through the program's own operations so that the books
// hold exactly what the program writes: a catalogue of one service, one goods item, a technician and the
// level 金卡; three cards given money by recharges (with points), a deduction,
// member checkouts (one with small change, one the balance cannot cover, paid partly in cash), a guest's
// checkout paid partly by WeChat, and an open order.
class TShopDay {
public:
    static constexpr int CardMember = 1;   // recharged, a deduction, two checkouts
    static constexpr int ShortMember = 2;  // recharged, then a checkout larger than the balance
    static constexpr int IdleMember = 3;   // recharged only
    static constexpr int SmallChangeOrder = 1;
    static constexpr int CardOrder = 2;
    static constexpr int ShortOrder = 3;
    static constexpr int GuestOrder = 4;
    static constexpr int OpenOrder = 5;

    // Writes the day into ADB; a failed step fails the test that made it.
    explicit TShopDay(TAnyDB& ADB);

    static TDateTime Day();

private:
    void Recharge(int AMemberID, double ACash, double APresent);
    void Deduct(int AMemberID, double AAmount);
    void SaveOrder(int AOrderID, double AServiceQty, double AGoodsQty);
    void CheckOut(int AOrderID, int AMemberID, double ASmallChange = 0, const TPayChoice& AChoice = {});

    TAnyDB& FDB;
    TManualClock FClock;
    TScopedClock FScopedClock{FClock};
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    TSys FSettings;
    TServiceList FServices;
    TGoodsList FGoods;
    TMemberLevelList FLevels;
    int FLastOutID = 0;
};
