#pragma once

#include <QString>

class TMember;

// What a card may do in its state. A card reported lost ("挂失中") can still be looked up, listed, reported
// found and moved to a new card, but it does not pay, is not recharged and has no money deducted.
class TCardState {
public:
    // The state as the windows show it: "挂失中" or "正常".
    static QString StateText(bool AIsLost);
    // Why ACard may not pay, be recharged or have money deducted, naming the card and its state for the
    // cashier; empty when it may.
    static QString Refusal(const TMember& ACard);
    // Appended to the WHERE clause of the updates that move a card's money, so that a card reported lost
    // at another desk after the caller read it keeps its money. A row written before the flag existed
    // holds NULL, which reads as not lost.
    static QString MoneyMayMoveCondition();
};
