#pragma once

#include <QString>

#include "core/datetime.h"

class TAnyDB;
class TMember;

// Moving a member to a new card: the member keeps its row, so balance, points and history stay with it;
// the card code and number change and the new card is not lost, whatever the old one was.
class TCardChange {
public:
    // The checks in the order the cashier meets them, each refusal told through the message sink. The
    // column whose box takes the focus ("CardNo", "CardCode"), "-" when no box is at fault, empty when the
    // change may be made. ANewCardCode is already normalised; both texts are trimmed here.
    static QString Refused(TAnyDB& ADB, const TMember& AMember, const QString& ANewCardCode,
                           const QString& ANewCardNo);
    // Writes the new code and number with a line in the member's history naming the old and the new card
    // number, and ends the unit of work; a failure is rolled back and told.
    static bool Change(TAnyDB& ADB, int AMemberID, const QString& ANewCardCode, const QString& ANewCardNo,
                       const QString& ACashierName, TDateTime ANow);
};
