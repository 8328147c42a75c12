#pragma once

#include <QString>

#include <limits>

// A number as the user typed it into a box, checked before anything is done with it.
struct TTypedNumber {
    double Value = 0;
    // Why the text was refused, naming the box; empty when it was accepted.
    QString Error;

    bool Accepted() const { return Error.isEmpty(); }
};

// Reads AText from the box labelled ABoxName. Text that is no number, "nan", "inf", values above AMax and
// figures with more than AMaxDecimals decimals are refused: a stored quantity or amount must stay a
// sensible figure.
TTypedNumber ReadTypedNumber(const QString& AText, const QString& ABoxName, double AMax,
                             int AMaxDecimals = std::numeric_limits<int>::max());

// Money or a quantity typed into the box ABoxName: a number from 0 to AMax with at most two decimals, as
// it is stored.
TTypedNumber ReadTypedAmount(const QString& AText, const QString& ABoxName, double AMax);

// Why AValue, typed into the box ABoxName, cannot be taken as money or a quantity for its decimals; empty
// when it can.
QString AmountDecimalsRefusal(double AValue, const QString& ABoxName);
