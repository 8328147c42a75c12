#pragma once

#include <QString>

#include "core/datetime.h"

class TMember;

// What a card may do in its state. A card reported lost ("挂失中"), and a time-limited card ("限期卡")
// outside its dates, can still be looked up, listed, reported found and moved to a new card, but it does not
// pay, is not recharged, has no money deducted and buys no package.
class TCardState {
public:
    // The state as the windows show it: "挂失中" or "正常".
    static QString StateText(bool AIsLost);
    // The state with the card's dates: "正常", "挂失中", "已过期（2026-01-01 至 2026-06-30）"...
    static QString StateText(const TMember& ACard, TDateTime ANow);
    // A time-limited card is valid from the day of BeginDateTime to the day of EndDateTime, both included.
    static bool IsExpired(const TMember& ACard, TDateTime ANow);
    static bool IsNotYetValid(const TMember& ACard, TDateTime ANow);
    // Why ACard may not pay, be recharged or have money deducted, naming the card and its state for the
    // cashier; empty when it may. The dates are those of the clock's today.
    static QString Refusal(const TMember& ACard);
    static QString Refusal(const TMember& ACard, TDateTime ANow);
    // Appended to the WHERE clause of the updates that move a card's money, so that a card reported lost
    // at another desk after the caller read it keeps its money. A row written before the flag existed
    // holds NULL, which reads as not lost.
    static QString MoneyMayMoveCondition();
};
