#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/typednumber.h"

// What the member-level editor asks before it stores a level's four discount rates, and why it keeps
// a level that cards still carry.
class TLevelRates {
public:
    // Rates above 1 are surcharges the owner may confirm; nothing sensible lies beyond this.
    static constexpr double MaxRate = 10;

    // A rate typed into the box ABoxName: a number from 0 to MaxRate. A negative rate would pay the
    // customer for the service, so it is refused rather than asked about.
    static TTypedNumber ReadRate(const QString& AText, const QString& ABoxName);

    // The confirmation for rates outside 0 to 1; empty when every rate lies within.
    static QString OutOfRangeQuestion(const QList<double>& ARates);
    // The confirmation for a rate of 0 (free of charge); empty when there is none.
    static QString FreeQuestion(const QList<double>& ARates);
    // Why the level cannot be deleted while the cards ACardNos carry it.
    static QString InUseRefusal(const QString& AMemberLevelName, const QStringList& ACardNos);
};
