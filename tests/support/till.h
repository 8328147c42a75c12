#pragma once

#include <QRect>
#include <QString>

#include <functional>

#include "audit/ledgercheck.h"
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
#include "support/catalogue.h"
#include "support/firebirdserver.h"
#include "support/issuedmember.h"

// The card every till works on in the concurrency and crash tests.
constexpr int TillMemberID = 7;

// Issues the till's card and gives it AOpeningBalance by a recharge, so that its transactions account for
// all of its money; false, with the database's reason left in ADB, when it could not.
inline bool IssueTillCard(TAnyDB& ADB, double AOpeningBalance) {
    const TMember card = IssueMember(ADB, {.MemberID = TillMemberID, .CardNo = QStringLiteral("000007")});
    TMemberTrans trans;
    return TMoneyPut::Recharge(ADB, card, AOpeningBalance, 0, AOpeningBalance, QStringLiteral("收银员001"),
                               TClock::Now(), TPointRules(), trans);
}

// Every finding of the program's ledger check, one a line; empty when the books are sound.
inline QString LedgerFindings(TAnyDB& ADB) {
    const TLedgerCheckResult result = TLedgerCheck::Run(ADB);
    if (result.Sound()) return {};
    QString text = result.Summary();
    for (const TLedgerFinding& finding : result.Findings)
        text += QStringLiteral("\n%1: %2, %3")
                    .arg(TLedgerCheck::RuleText(finding.Rule), finding.Subject, finding.Detail);
    return text;
}
constexpr int TillMaxAttempts = 200;  // a cashier tries again after "please retry"; never this often
// Amounts in quarters of a yuan, so that every balance is exact and sums compare equal.
constexpr double RechargeAmount = 20.25;
constexpr double DeductAmount = 3.75;
constexpr double ServicePrice = 12.5;

// One till's program state: its session, settings and catalogue.
class TTill {
public:
    explicit TTill(const QString& ALocation)
        : FSession(ALocation), FSettings(FSession.DB(), FPutMoneyRules, FPointRules, QRect()) {
        using namespace Qt::StringLiterals;
        FSettings.CashierName = u"收银员001"_s;
        FSettings.PaperWidth = 32;
        FSettings.AllowDeductServiceMoney = FSettings.AllowDeductGoodsMoney = true;
        AddService(FServices, u"法式美甲"_s, u"美甲"_s, ServicePrice);
    }

    bool Connected() const { return FSession.Connected(); }
    TAnyDBFirebird& DB() { return FSession.DB(); }
    TSys& Settings() { return FSettings; }
    // How the checkouts pay what the card leaves.
    TPayChoice PayChoice;

    // As the cashier does it: on a refusal (the card changed meanwhile, a lock conflict) the card is read
    // again and the operation tried once more. False when it never went through.
    bool UntilDone(const std::function<bool(const TMember&)>& AOperation) {
        for (int attempt = 0; attempt < TillMaxAttempts; ++attempt) {
            TMember card;
            if (card.LoadByMemberID(DB(), TillMemberID) && AOperation(card)) return true;
            DB().RollbackTrans();
        }
        return false;
    }

    bool Recharge(const TMember& ACard) {
        TMemberTrans trans;
        return TMoneyPut::Recharge(DB(), ACard, RechargeAmount, 0, RechargeAmount, FSettings.CashierName,
                                   TClock::Now(), FPointRules, trans);
    }

    bool Deduct(const TMember& ACard) {
        TMemberTrans trans;
        return TMoneyDeduct::Deduct(DB(), ACard, DeductAmount, FSettings.CashierName, TClock::Now(), trans);
    }

    // A new order of one service, saved, then checked out with the card.
    TCheckOutResult CheckOutNewOrder(int AOrderID) {
        using namespace Qt::StringLiterals;
        const bool saved =
            DB().DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(AOrderID)) &&
            DB().DoExecNonQuery(
                u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) "
                "values (%1, %1, '法式美甲', 1)"_s.arg(AOrderID)) &&
            DB().CommitTrans();
        return saved ? CheckOut(AOrderID) : TCheckOutResult::Failed;
    }

    TCheckOutResult CheckOut(int AOrderID) {
        TOrder order;
        order.OrderID = AOrderID;
        order.ServiceOutList().LoadFromDB_ByOrderID(DB(), AOrderID);
        TCheckOut checkout(DB(), {FSettings, FGoods, FServices, FLevels, FPointRules});
        checkout.SetOrder(order);
        if (!checkout.LoadMember(TillMemberID)) return TCheckOutResult::Failed;
        checkout.ComputerMoney1();
        checkout.PayChoice = PayChoice;
        return checkout.Confirm();
    }

private:
    TTillSession FSession;
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    TSys FSettings;
    TServiceList FServices;
    TGoodsList FGoods;
    TMemberLevelList FLevels;
};
