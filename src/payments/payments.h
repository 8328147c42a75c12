#pragma once

#include <QString>

#include "core/datetime.h"
#include "payments/paysplit.h"

class TAnyDB;

// What a payment row pays for.
enum class TPayKind {
    Sale = 1,         // a checkout: its methods' shares and the card's share
    Recharge = 2,     // money put on a card
    Deduction = 3,    // money taken off a card outside checkout: the card's share only
    PackageSale = 4,  // a package sold: its methods' shares, or the card's share when the balance paid
};

// How the money of a sale, a recharge or a package sale came in: the methods' shares (none: all in cash, as
// before the methods) and the shift of the till that took it (0: none open).
struct TPayIn {
    TPayShares Shares;
    int ShiftID = 0;
};

// One money event as the shift and the reports see it.
struct TPayEvent {
    TPayKind Kind = TPayKind::Sale;
    int OrderID = 0;
    int TransID = 0;
    int ShiftID = 0;
    QString CashierName;
    TDateTime Moment = 0;
};

// The rows of t_Payment: one for each method's share of a sale, a recharge or a package sale, and one for
// the share a member's card paid of a sale, a package sale or a deduction, each with the shift it fell in.
class TPayments {
public:
    // Writes AShares, and a card share when ACardAmount is not 0, in the session's transaction, none
    // committing; shares of 0 are left out.
    static bool Insert(TAnyDB& ADB, const TPayEvent& AEvent, const TPayShares& AShares,
                       double ACardAmount = 0);
    // The methods' shares of a paid order; an order paid before the methods reads as one share of its
    // non-card part in cash. False when the read failed.
    static bool ReadOrderShares(TAnyDB& ADB, int AOrderID, double APaidOutsideCard, TPayShares& AShares);
};
