/*
 * Turns the cashier's payment choice into rounded shares per method, or into a refusal naming the
 * box to correct. Split checks the choice in a fixed order, so the first problem found is the one
 * reported; InCash stands for payments made without a choice and Sum totals shares.
 */
#include "payments/paysplit.h"

#include "core/format.h"
#include "core/money.h"
#include "core/typednumber.h"
#include "members/columntext.h"

using namespace Qt::StringLiterals;

namespace {

TPaySplit Refuse(const QString& ABox, const QString& AError) {
    return {{}, AError, ABox};
}

// Empty while the method may still be chosen; a hidden method, or one the list lacks, is refused
// under its current name, or its number when it is unknown.
QString HiddenRefusal(const QString& ABox, int AMethodID, const TPayMethodList& AMethods) {
    if (AMethods.IsShown(AMethodID)) return {};
    return Format(u"“%s”中的“%s”已停用，请重新选择！"_s, {ABox, AMethods.NameOf(AMethodID)});
}

// The reference belongs to the payment that has one: cash has none.
TPayShare Share(int AMethodID, double AAmount, const QString& ARefNo) {
    return {AMethodID, RoundMoney(AAmount), AMethodID == TPayMethodList::CashID ? QString() : ARefNo};
}

}  // namespace

TPaySplit TPaymentSplit::Split(double ADue, const TPayChoice& AChoice, const TPayMethodList& AMethods) {
    const double due = RoundMoney(ADue);
    // Nothing due gives an accepted split with no shares, before the choice is looked at.
    if (due <= 0) return {};
    if (const QString hidden = HiddenRefusal(MethodBox, AChoice.MethodID, AMethods); !hidden.isEmpty())
        return Refuse(MethodBox, hidden);
    const QString refNo = AChoice.RefNo.trimmed();
    if (const QString refusal = ColumnTextRefusal(RefNoBox, refNo, MaxRefNoBytes); !refusal.isEmpty())
        return Refuse(RefNoBox, refusal);
    // With one method, it takes the whole amount due.
    if (AChoice.SecondMethodID == 0) return {{Share(AChoice.MethodID, due, refNo)}, {}, {}};
    if (const QString hidden = HiddenRefusal(SecondMethodBox, AChoice.SecondMethodID, AMethods);
        !hidden.isEmpty())
        return Refuse(SecondMethodBox, hidden);
    if (AChoice.SecondMethodID == AChoice.MethodID)
        return Refuse(SecondMethodBox, Format(u"“%s”不能和“%s”相同！"_s, {SecondMethodBox, MethodBox}));
    const TTypedNumber second = ReadTypedAmount(AChoice.SecondAmount, SecondAmountBox, due);
    if (!second.Accepted()) return Refuse(SecondAmountBox, second.Error);
    // For 100.00 due and a second part of 30, the first method takes 70.00 and the second 30.00; a
    // second part of 0 or 100 is refused, as one method would then take nothing.
    if (second.Value <= 0 || second.Value >= due)
        return Refuse(SecondAmountBox,
                      Format(u"“%s”必须大于0并小于应付的%s！"_s, {SecondAmountBox, MoneyText(due)}));
    // Both shares carry the same reference, except cash, whose reference Share clears.
    return {{Share(AChoice.MethodID, due - second.Value, refNo),
             Share(AChoice.SecondMethodID, second.Value, refNo)},
            {},
            {}};
}

TPayShares TPaymentSplit::InCash(double ADue) {
    const double due = RoundMoney(ADue);
    if (due <= 0) return {};
    return {Share(TPayMethodList::CashID, due, {})};
}

double TPaymentSplit::Sum(const TPayShares& AShares) {
    double sum = 0;
    for (const TPayShare& share : AShares) sum += share.Amount;
    // Rounded once at the end so the float error of adding many shares does not show in the total.
    return RoundMoney(sum);
}
