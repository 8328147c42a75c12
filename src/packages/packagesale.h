#pragma once

#include <QList>
#include <QString>

#include "core/datetime.h"
#include "packages/heldpackage.h"
#include "payments/payments.h"

class TAnyDB;
class TMember;
class TMemberTrans;
class TPayMethodList;
class TSys;
struct TPackage;

// Selling a package of the catalogue to a member, paid from the card's balance or by the shop's payment
// methods.
class TPackageSale {
public:
    enum TPayment { pyCard, pyMethods };

    // Why ACard may not buy APackage paid so; empty when it may.
    static QString Refusal(const TMember& ACard, const TPackage& APackage, TPayment APayment);
    // The sale's card transaction, the card's balance under the guard of the one read (kept as it is when
    // the methods pay, so that a lost card or a move elsewhere meanwhile refuses the sale), its payment rows
    // in APayIn's shift (the methods' shares of APayIn, all in cash when it has none, or the card's share)
    // and the member's new packages, committed together or not at all; nothing when Refusal gives a reason
    // or the shares do not add up to the price. ATrans and AHeld hold what was written.
    static bool Sell(TAnyDB& ADB, const TMember& ACard, const TPackage& APackage, TPayment APayment,
                     const QString& ACashierName, TDateTime ANow, TMemberTrans& ATrans,
                     QList<THeldPackage>& AHeld, const TPayIn& APayIn = {});
    // The member's packages a sale at ANow gives: one per service, or one for all when the uses are shared.
    static QList<THeldPackage> PackagesSold(const TMember& ACard, const TPackage& APackage, TDateTime ANow);
    // The sale's receipt, each line ended by CR LF, naming the methods of AShares by AMethods.
    static QString Receipt(const TSys& ASettings, const TMemberTrans& ATrans,
                           const QList<THeldPackage>& AHeld, const TPayShares& AShares,
                           const TPayMethodList& AMethods);
};
