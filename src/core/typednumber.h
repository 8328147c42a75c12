#pragma once

#include <QString>

// A number as the user typed it into a box, checked before anything is done with it.
struct TTypedNumber {
    double Value = 0;
    // Why the text was refused, naming the box; empty when it was accepted.
    QString Error;

    bool Accepted() const { return Error.isEmpty(); }
};

// Reads AText from the box labelled ABoxName. Text that is no number, "nan", "inf" and values above AMax
// are refused: a stored quantity or amount must stay a sensible figure.
TTypedNumber ReadTypedNumber(const QString& AText, const QString& ABoxName, double AMax);
