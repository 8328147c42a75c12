/*
 * Computes what a cashier may waive from the cash due and checks the two boxes they type into.
 * Remainder underlies both offer lists. Complement keeps one box equal to the amount due less the
 * other, Waived gives the waived amount to the fen, and Refusal checks an entry before it is
 * taken.
 */
#include "checkout/smallchange.h"

#include <cmath>

#include "core/format.h"
#include "core/money.h"
#include "core/typednumber.h"

using namespace Qt::StringLiterals;

namespace {

QStringList Distinct(std::initializer_list<double> AValues) {
    QStringList texts;
    for (double value : AValues)
        if (!texts.contains(MoneyText(value))) texts << MoneyText(value);
    return texts;
}

}  // namespace

double TSmallChange::Remainder(double AMoney, double AUnit) {
    double whole = 0;
    // modf keeps the fractional part of the quotient with its sign. For 47.5 at unit 10, 4.75
    // gives 0.75, times 10 is 7.5.
    return AUnit * std::modf(AMoney / AUnit, &whole);
}

QStringList TSmallChange::SmallChangeOffers(double AOldMoney) {
    return Distinct({Remainder(AOldMoney, 1), Remainder(AOldMoney, 5), Remainder(AOldMoney, 10)});
}

QStringList TSmallChange::NewMoneyOffers(double AOldMoney) {
    // For 47.5 due this gives 40, 45, 47 and 47.5.
    return Distinct({AOldMoney - Remainder(AOldMoney, 10), AOldMoney - Remainder(AOldMoney, 5),
                     AOldMoney - Remainder(AOldMoney, 1), AOldMoney});
}

QString TSmallChange::Complement(double AOldMoney, const QString& AText) {
    bool ok = false;
    const double value = AText.trimmed().toDouble(&ok);
    // Text that is no finite number counts as 0, so the other box then shows the whole amount due.
    return MoneyText(AOldMoney - (ok && std::isfinite(value) ? value : 0));
}

double TSmallChange::Waived(const QString& AOldMoney, const QString& ANewMoney) {
    // Rounding to the fen keeps a floating-point remainder such as 0.30000000000000004 from
    // reaching what is stored.
    return RoundMoney(AOldMoney.toDouble() - ANewMoney.trimmed().toDouble());
}

QString TSmallChange::Refusal(const QString& AOldMoney, const QString& ANewMoney,
                              const QString& ASmallChange) {
    const TTypedNumber newMoney = ReadTypedAmount(ANewMoney, u"实收金额"_s, MaxMoney);
    if (!newMoney.Accepted()) return newMoney.Error;
    const TTypedNumber smallChange = ReadTypedAmount(ASmallChange, u"抹掉零头"_s, MaxMoney);
    if (!smallChange.Accepted()) return smallChange.Error;
    // Both amounts have already passed as 0 or more, so this check alone keeps the waived amount
    // at or above 0.
    if (newMoney.Value > AOldMoney.toDouble()) return u"不能多收客人钱，请重新输入。"_s;
    return {};
}
