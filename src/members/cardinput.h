#pragma once

#include <QList>
#include <QString>

// What the card box makes of its input. A card reader behaves like a keyboard: it types the code stored on
// the card, wrapped in the stripe's sentinels, and Enter; a cashier types the printed card number.
class TCardInput {
public:
    // Trimmed, without the sentinels "；？;?" (a Chinese input method may make them full-width), full-width
    // digits made ASCII, upper case.
    static QString NormaliseCardCode(const QString& AText);
    // The card code as a card number; 0 when it is no valid integer.
    static int CardNoOf(const QString& ACardCode);
    // A reader types faster than a person: at least three changes of the text, each at most 50 ms after the
    // one before (tick counts wrap, so the gaps are unsigned differences).
    static bool IsSwipe(const QList<quint32>& ATickCounts);
};
