#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/datetime.h"
#include "packages/heldpackage.h"

class TAnyDB;
class TServiceOut;
class TServiceOutList;

// The uses of a member's packages ("用次卡") that pay for the service lines of one checkout. Each unit of a
// line's whole quantity whose service a package covers takes one use, from the package that ends first;
// the line's other units are paid as usual. Nothing is taken until the checkout is paid.
class TPackageUses {
public:
    // Reads the member's packages with uses left; false when the database refused.
    bool Load(TAnyDB& ADB, int AMemberID);
    void Clear();
    // Plans the uses for ALines with the packages that may be used on ANow's day.
    void Plan(const TServiceOutList& ALines, TDateTime ANow);

    bool Any() const { return !FTakes.isEmpty(); }
    int UsesOf(const TServiceOut& ALine) const;
    // What the uses paying for ALine are worth at their packages' price per use.
    double PackageMoneyOf(const TServiceOut& ALine) const;
    // The money of the units paid by uses, at the lines' list and member prices.
    double OriginalMoney() const;
    double DiscountedMoney() const;
    // One line per package used, with the uses taken and those left: "手部护理：本次1次，剩余9次".
    QStringList BillLines() const;
    // The uses for the member's history: "用次卡：手部护理1次".
    QString HistoryText() const;

    // Takes the planned uses: each package's uses left under the guard of those read, a t_Package_Use row per
    // line and package, and each line's PackageUses, in the session's transaction (the caller ends it).
    // False when a write failed or a package's uses changed meanwhile (UsedElsewhere()).
    bool DB_Take(TAnyDB& ADB, int AOrderID, TDateTime AMoment, const QString& ACashierName);
    // The last DB_Take found a package used at another till since it was read.
    bool UsedElsewhere() const { return FUsedElsewhere; }

private:
    struct TTake {
        const TServiceOut* Line;
        int HeldIndex;
        int Uses;
    };
    int UsesTakenFrom(int AHeldIndex) const;
    bool DB_TakeFrom(TAnyDB& ADB, const THeldPackage& AHeld, int AUses);
    bool DB_InsertUse(TAnyDB& ADB, const TTake& ATake, int AOrderID, TDateTime AMoment,
                      const QString& ACashierName);

    QList<THeldPackage> FHeld;
    QList<TTake> FTakes;
    bool FUsedElsewhere = false;
};
