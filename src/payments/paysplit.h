#pragma once

#include <QList>
#include <QString>

#include "payments/paymethods.h"

// The part of a payment one method took; RefNo is the reference of a scanned or card payment.
struct TPayShare {
    int MethodID = TPayMethodList::CashID;
    double Amount = 0;
    QString RefNo = {};

    bool operator==(const TPayShare&) const = default;
};
using TPayShares = QList<TPayShare>;

// What the cashier chose: one method for the whole amount, or a second one taking a typed part of it while
// the first takes the rest.
struct TPayChoice {
    int MethodID = TPayMethodList::CashID;
    int SecondMethodID = 0;  // 0: one method
    QString SecondAmount = {};
    QString RefNo = {};
};

// The shares of a choice, or why it was refused, naming the box.
struct TPaySplit {
    TPayShares Shares;
    QString Error;
    QString Box;

    bool Accepted() const { return Error.isEmpty(); }
};

// Splits ADue, the part not taken from a card, between the methods of AChoice. Each share is rounded to the
// fen once and they add up to the amount due; nothing is due, nothing is split. A method the list no longer
// shows (hidden at another till meanwhile), a second part that is no amount, is 0 or is not below the
// amount due, the same method twice and a reference the code page or its column cannot hold are refused.
class TPaymentSplit {
public:
    static inline const QString MethodBox = QStringLiteral("支付方式");
    static inline const QString SecondMethodBox = QStringLiteral("第二种方式");
    static inline const QString SecondAmountBox = QStringLiteral("第二种方式金额");
    static inline const QString RefNoBox = QStringLiteral("交易单号");
    static constexpr int MaxRefNoBytes = 40;

    static TPaySplit Split(double ADue, const TPayChoice& AChoice, const TPayMethodList& AMethods);
    // All of ADue in cash: what a payment made without a choice stands for.
    static TPayShares InCash(double ADue);
    static double Sum(const TPayShares& AShares);
};
