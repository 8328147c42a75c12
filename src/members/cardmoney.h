#pragma once

#include <QString>

#include "core/datetime.h"

class TAnyDB;
class TDataSet;
class TMemberTrans;
class TPointRules;

// Why a money box refused its entry; Box is -1 when every box was accepted.
struct TMoneyRefusal {
    int Box = -1;
    QString Text;
    QString Caption;

    bool Refused() const { return Box >= 0; }
};

// The card as the dialog showed it, before the money moves: the old values the guards compare with.
struct TCardHolder {
    int MemberID = 0;
    QString CardNo;
    QString MemberName;
    double Balance = 0;
    int Point = 0;

    // From the current row of a member query.
    static TCardHolder FromRow(const TDataSet& AMemberRow);
};

// Putting money onto a card: the checks of the three boxes and the unit of work that writes it.
class TMoneyPut {
public:
    enum TBox { bxCash, bxPresent, bxPut };
    static constexpr double MaxPerRecharge = 10000;

    // Cash taken, bonus, amount put on the card, checked in this order.
    static TMoneyRefusal Validate(const QString& ACash, const QString& APresent, const QString& APut);
    // The money transaction, a point transaction when points are granted, and the card's new balance and
    // points under the guard of the old ones, committed together or not at all. ATrans holds what was
    // written.
    static bool Recharge(TAnyDB& ADB, const TCardHolder& ACard, double ACash, double APresent, double APut,
                         const QString& ACashierName, TDateTime ANow, const TPointRules& APointRules,
                         TMemberTrans& ATrans);
};

// Taking money off a card outside checkout ("临时扣款").
class TMoneyDeduct {
public:
    static TMoneyRefusal Validate(const QString& AAmount, double ABalance);
    // The money transaction and the card's new balance under the guard of the old one, in one unit.
    static bool Deduct(TAnyDB& ADB, const TCardHolder& ACard, double AAmount, const QString& ACashierName,
                       TDateTime ANow, TMemberTrans& ATrans);
};
