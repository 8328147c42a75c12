#pragma once

#include <QString>
#include <QStringList>

// "抹零取整": the cashier waives the jiao and fen of the cash due, or lowers it to a multiple of five or
// ten yuan. Both boxes hold money with two decimals; one is always the cash due minus the other.
class TSmallChange {
public:
    // Neither box takes more than this.
    static constexpr double MaxMoney = 999999.99;

    // The part of AMoney beyond a whole multiple of AUnit, with AMoney's sign.
    static double Remainder(double AMoney, double AUnit);
    // What can be waived: the change below one, five and ten yuan, each offered once.
    static QStringList SmallChangeOffers(double AOldMoney);
    // What can be charged: rounded down to ten, five and one yuan, and the whole amount, each once.
    static QStringList NewMoneyOffers(double AOldMoney);
    // The other box's text when one box reads AText: AOldMoney less AText (text that is no number as 0).
    static QString Complement(double AOldMoney, const QString& AText);
    // What is waived when AOldMoney is due and ANewMoney charged (text that is no number as 0), to the fen.
    static double Waived(const QString& AOldMoney, const QString& ANewMoney);
    // Why the entry cannot be taken, empty when it can: a box that holds no amount from 0 up (named), or cash
    // above the amount due. Both boxes at 0 or more and cash at most the amount due keep the waived amount
    // between 0 and the amount due.
    static QString Refusal(const QString& AOldMoney, const QString& ANewMoney, const QString& ASmallChange);
};
