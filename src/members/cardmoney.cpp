/*
 * Checks the text of the recharge and deduction boxes and writes each operation as one unit of
 * work. Validate returns the first refusal together with the box to focus. Recharge and Deduct
 * build a TMemberTrans from the card as shown and chain the inserts and the guarded balance update
 * with short-circuit &&. They then hand the outcome to EndUnitOfWork.
 */
#include "members/cardmoney.h"

#include <cmath>
#include <optional>

#include "core/money.h"
#include "core/typednumber.h"
#include "data/anydb.h"
#include "data/unitofwork.h"
#include "members/cardtrans.h"
#include "members/member.h"
#include "model/pointrule.h"

using namespace Qt::StringLiterals;

namespace {

const QString NotANumber = u"请输入数字！"_s;

// A finite number, or nothing: "inf" and "nan" are no amount of money.
std::optional<double> Amount(const QString& AText) {
    bool ok = false;
    const double value = AText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

TMoneyRefusal Refuse(int ABox, const QString& AText, const QString& ACaption = QString()) {
    return {ABox, AText, ACaption};
}

TPayEvent PayEvent(TPayKind AKind, const TMemberTrans& ATrans, int AShiftID) {
    return {AKind, 0, ATrans.TransID, AShiftID, ATrans.CashierName, ATrans.TransDateTime};
}

// The point line starts from the card's points as shown and adds those granted. It is linked to
// the money line through that line's TransID.
bool InsertPointTrans(TAnyDB& ADB, const TMember& ACard, const TMemberTrans& AMoneyTrans) {
    TPointTrans points;
    points.MemberID = ACard.MemberID;
    points.CardNo = ACard.CardNo;
    points.MemberName = ACard.MemberName;
    points.TransType = pttPutMoney;
    points.TransDateTime = AMoneyTrans.TransDateTime;
    points.Point_PutMoney = AMoneyTrans.Point;
    points.OldPoint = ACard.Point;
    points.NewPoint = ACard.Point + AMoneyTrans.Point;
    points.CashierName = AMoneyTrans.CashierName;
    points.PutMoney_TransID = AMoneyTrans.TransID;
    return points.DB_Insert(ADB);
}

}  // namespace

TMoneyRefusal TMoneyPut::Validate(const QString& ACash, const QString& APresent, const QString& APut) {
    const std::optional<double> cash = Amount(ACash);
    if (!cash) return Refuse(bxCash, NotANumber);
    const std::optional<double> present = Amount(APresent);
    if (!present) return Refuse(bxPresent, NotANumber);
    // An amount to put that does not parse becomes 0 and is then refused on the cash box, not the
    // put box.
    const double put = Amount(APut).value_or(0);
    const QString tooLarge = u"单次充值不能超过10000元！"_s;
    const QString tooLargeCaption = u"金额过大"_s;
    if (*cash <= 0) return Refuse(bxCash, u"充值金额必须大于0元！"_s);
    if (*present < 0) return Refuse(bxPresent, u"赠送金额不能为负数！"_s);
    if (put <= 0) return Refuse(bxCash, u"充值金额必须大于0元！"_s);
    // The limit is inclusive: 10000 passes and 10000.01 is refused.
    if (*cash > MaxPerRecharge) return Refuse(bxCash, tooLarge, tooLargeCaption);
    if (*present > MaxPerRecharge) return Refuse(bxPresent, tooLarge, tooLargeCaption);
    if (put > MaxPerRecharge) return Refuse(bxPut, tooLarge, tooLargeCaption);
    // Decimal places are checked only for cash and bonus.
    if (const QString refusal = AmountDecimalsRefusal(*cash, u"收取现金"_s); !refusal.isEmpty())
        return Refuse(bxCash, refusal);
    if (const QString refusal = AmountDecimalsRefusal(*present, u"赠送金额"_s); !refusal.isEmpty())
        return Refuse(bxPresent, refusal);
    return {};
}

bool TMoneyPut::Recharge(TAnyDB& ADB, const TMember& ACard, double ACash, double APresent, double APut,
                         const QString& ACashierName, TDateTime ANow, const TPointRules& APointRules,
                         TMemberTrans& ATrans, const TPayIn& APayIn) {
    ATrans = TMemberTrans::OnCard(ACard, mttRecharge, ACashierName, ANow);
    ATrans.AcceptMoney = RoundMoney(ACash);
    ATrans.PresentMoney = RoundMoney(APresent);
    ATrans.InMoney = RoundMoney(APut);
    // The new balance is the rounded shown balance plus the rounded amount put; PresentMoney is
    // recorded but not added to it.
    ATrans.NewMoney = RoundMoney(ATrans.OldMoney + ATrans.InMoney);
    // Points come from the unrounded cash taken, not from the amount put on the card.
    ATrans.Point = APointRules.GetPointByPutMoney(ACash);
    // When no shares are given, the rounded cash taken is recorded as cash.
    const TPayShares shares =
        APayIn.Shares.isEmpty() ? TPaymentSplit::InCash(ATrans.AcceptMoney) : APayIn.Shares;
    // Shares that do not add up to the cash taken would lose or invent money in the drawer's count.
    const bool written =
        TPaymentSplit::Sum(shares) == ATrans.AcceptMoney && ATrans.DB_Insert(ADB) &&
        (ATrans.Point <= 0 || InsertPointTrans(ADB, ACard, ATrans)) &&
        TPayments::Insert(ADB, PayEvent(TPayKind::Recharge, ATrans, APayIn.ShiftID), shares) &&
        TMember::T_UpdateBalanceAndPoint(ADB, ACard.MemberID, ATrans.NewMoney, ACard.Balance,
                                         ACard.Point + ATrans.Point, ACard.Point);
    // A share mismatch fails the chain before any insert, and a later failure is undone here along
    // with the earlier inserts. The point line is skipped when no points are granted.
    return EndUnitOfWork(ADB, written);
}

TMoneyRefusal TMoneyDeduct::Validate(const QString& AAmount, double ABalance) {
    const std::optional<double> amount = Amount(AAmount);
    // There is only one box, so every refusal names box 0.
    if (!amount) return Refuse(0, NotANumber);
    if (*amount <= 0) return Refuse(0, u"扣款金额必须大于0！"_s);
    // The amount is compared with the balance rounded as shown. The whole balance may be deducted,
    // because only a larger amount is refused.
    if (*amount > RoundMoney(ABalance)) return Refuse(0, u"扣款金额必须小于当前卡内余额！"_s);
    if (const QString refusal = AmountDecimalsRefusal(*amount, u"临时扣款金额"_s); !refusal.isEmpty())
        return Refuse(0, refusal);
    return {};
}

bool TMoneyDeduct::Deduct(TAnyDB& ADB, const TMember& ACard, double AAmount, const QString& ACashierName,
                          TDateTime ANow, TMemberTrans& ATrans, int AShiftID) {
    ATrans = TMemberTrans::OnCard(ACard, mttDeduction, ACashierName, ANow);
    ATrans.OutMoney = RoundMoney(AAmount);
    ATrans.NewMoney = RoundMoney(ATrans.OldMoney - ATrans.OutMoney);
    // Deductions record no payment shares; the amount out goes to TPayments::Insert instead. The
    // balance update is guarded by the stored balance as read.
    const bool written =
        ATrans.DB_Insert(ADB) &&
        TPayments::Insert(ADB, PayEvent(TPayKind::Deduction, ATrans, AShiftID), {}, ATrans.OutMoney) &&
        TMember::T_UpdateBalance(ADB, ACard.MemberID, ATrans.NewMoney, ACard.Balance);
    return EndUnitOfWork(ADB, written);
}
