#pragma once

#include <QString>
#include <QStringList>

#include "core/typednumber.h"

class TAnyDB;

// The rules for what the catalogue editors accept and suggest.
class TCatalogueEntry {
public:
    // No price or commission of a salon's catalogue comes near this.
    static constexpr double MaxMoney = 999999;

    // A price or commission typed into the box ABoxName: an amount from 0 to MaxMoney.
    static TTypedNumber ReadMoney(const QString& AText, const QString& ABoxName);

    // Why a commission of ACommission cannot go with a price of APrice (named APriceLabel): a technician
    // never earns more on a sale than it brings in. Empty when it can.
    static QString CommissionRefusal(double APrice, double ACommission, const QString& APriceLabel);

    // A goods name with full-width brackets typed by a Chinese input method made plain, so that names
    // read the same on the receipt whichever way they were typed.
    static QString PlainBrackets(const QString& AName);

    // The drop-down list of a type or unit box: the values in use, then each usual value not among them
    // in any letter case; blank entries left out.
    static QStringList Suggestions(const QStringList& AInUse, const QStringList& AUsual);

    // How many open orders have a line of ANameField AName (in any letter case) in ALineTable.
    static int OpenOrdersUsing(TAnyDB& ADB, const QString& ALineTable, const QString& ANameField,
                               const QString& AName);
    // The question before deleting a catalogue item that AOpenOrders open orders still use.
    static QString DeleteQuestion(int AOpenOrders);
};
