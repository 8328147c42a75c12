#pragma once

#include <QString>

#include "core/datetime.h"
#include "payments/payments.h"

class TAnyDB;
class TMember;
class TMemberTrans;
class TPointRules;

// Why a money box refused its entry; Box is -1 when every box was accepted.
struct TMoneyRefusal {
    int Box = -1;
    QString Text;
    QString Caption;

    bool Refused() const { return Box >= 0; }
};

// Putting money onto a card: the checks of the three boxes and the unit of work that writes it.
class TMoneyPut {
public:
    enum TBox { bxCash, bxPresent, bxPut };
    static constexpr double MaxPerRecharge = 10000;

    // Cash taken, bonus, amount put on the card, checked in this order.
    static TMoneyRefusal Validate(const QString& ACash, const QString& APresent, const QString& APut);
    // The money transaction, a point transaction when points are granted, the shares of the payment
    // methods that took ACash (all cash when APayIn names none), and the card's new balance and points
    // under the guard of the old ones (ACard as it was shown), committed together or not at all. ATrans
    // holds what was written.
    static bool Recharge(TAnyDB& ADB, const TMember& ACard, double ACash, double APresent, double APut,
                         const QString& ACashierName, TDateTime ANow, const TPointRules& APointRules,
                         TMemberTrans& ATrans, const TPayIn& APayIn = {});
};

// Taking money off a card outside checkout ("临时扣款").
class TMoneyDeduct {
public:
    static TMoneyRefusal Validate(const QString& AAmount, double ABalance);
    // The money transaction, its record in the shift AShiftID and the card's new balance under the guard
    // of the old one, in one unit.
    static bool Deduct(TAnyDB& ADB, const TMember& ACard, double AAmount, const QString& ACashierName,
                       TDateTime ANow, TMemberTrans& ATrans, int AShiftID = 0);
};
