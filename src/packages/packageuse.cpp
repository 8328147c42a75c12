/*
 * Plans and takes the uses of a member's packages for one checkout. Load fills FHeld. Plan records
 * TTake entries: a pointer to a line, an index into FHeld and a number of uses. The queries and
 * DB_Take read only that plan. Because takes point at the lines given to Plan and index FHeld,
 * Plan must follow Load, and those lines must outlive the plan. DB_Take lowers each package's uses
 * left under a guard, then logs each take, then writes each line's totals.
 */
#include "packages/packageuse.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QSet>

#include "core/format.h"
#include "core/money.h"
#include "data/anydb.h"
#include "orders/serviceout.h"

using namespace Qt::StringLiterals;

bool TPackageUses::Load(TAnyDB& ADB, int AMemberID) {
    // Clearing first drops any plan that indexes the old FHeld.
    Clear();
    return THeldPackage::LoadOfMember(ADB, AMemberID, true, FHeld);
}

void TPackageUses::Clear() {
    FHeld.clear();
    FTakes.clear();
}

// A part of a unit (0.5 of a service) is no use: it is paid as usual.
void TPackageUses::Plan(const TServiceOutList& ALines, TDateTime ANow) {
    FTakes.clear();
    for (const auto& line : ALines) {
        // Only whole units count: 2.5 gives 2, and zero or less gives none. The min with INT_MAX
        // keeps the int conversion in range.
        int wanted = line->OutQty > 0 ? int(std::min(std::floor(line->OutQty), double(INT_MAX))) : 0;
        // Packages are tried in FHeld's order as Load gave it, and the loop ends once the line's
        // units are covered.
        for (int held = 0; held < FHeld.size() && wanted > 0; ++held) {
            const THeldPackage& package = FHeld[held];
            if (!package.Covers(line->ServiceName) || !package.ValidOn(ANow)) continue;
            // Uses already planned from this package for earlier lines are subtracted. With 3 uses
            // left and two lines of 2, the first line takes 2 and the second takes 1, and the
            // second line's other unit is paid as usual.
            const int uses = std::min(wanted, package.UsesLeft - UsesTakenFrom(held));
            if (uses <= 0) continue;
            FTakes.append({&*line, held, uses});
            wanted -= uses;
        }
    }
}

int TPackageUses::UsesTakenFrom(int AHeldIndex) const {
    int uses = 0;
    for (const TTake& take : FTakes)
        if (take.HeldIndex == AHeldIndex) uses += take.Uses;
    return uses;
}

int TPackageUses::UsesOf(const TServiceOut& ALine) const {
    int uses = 0;
    for (const TTake& take : FTakes)
        if (take.Line == &ALine) uses += take.Uses;
    return uses;
}

double TPackageUses::PackageMoneyOf(const TServiceOut& ALine) const {
    double money = 0;
    for (const TTake& take : FTakes)
        if (take.Line == &ALine) money += RoundMoney(take.Uses * FHeld[take.HeldIndex].PricePerUse);
    return RoundMoney(money);
}

double TPackageUses::OriginalMoney() const {
    double money = 0;
    // Each take is worth its line's list price times its uses, rounded per take.
    for (const TTake& take : FTakes) money += RoundMoney(take.Line->OriginalOutPrice * take.Uses);
    return RoundMoney(money);
}

double TPackageUses::DiscountedMoney() const {
    double money = 0;
    for (const TTake& take : FTakes) money += RoundMoney(take.Line->DiscountedOutPrice * take.Uses);
    return RoundMoney(money);
}

QStringList TPackageUses::BillLines() const {
    QStringList lines;
    for (int held = 0; held < FHeld.size(); ++held) {
        const int uses = UsesTakenFrom(held);
        if (uses > 0)
            lines << Format(u"%s：本次%d次，剩余%d次"_s,
                            {FHeld[held].ServicesText(), uses, FHeld[held].UsesLeft - uses});
    }
    return lines;
}

QString TPackageUses::HistoryText() const {
    QStringList uses;
    for (const TTake& take : FTakes) uses << Format(u"%s%d次"_s, {take.Line->ServiceName, take.Uses});
    // Empty when nothing was planned.
    return uses.isEmpty() ? QString() : u"用次卡："_s + uses.join(u'，');
}

bool TPackageUses::DB_Take(TAnyDB& ADB, int AOrderID, TDateTime AMoment, const QString& ACashierName) {
    // Reset so that a failure below reports only this call.
    FUsedElsewhere = false;
    // All guarded decrements come first, so a package used elsewhere stops the take before any use
    // row is written.
    for (int held = 0; held < FHeld.size(); ++held) {
        const int uses = UsesTakenFrom(held);
        if (uses > 0 && !DB_TakeFrom(ADB, FHeld[held], uses)) return false;
    }
    for (const TTake& take : FTakes)
        if (!DB_InsertUse(ADB, take, AOrderID, AMoment, ACashierName)) return false;
    // The set removes duplicate lines, so a line drawing on several packages has its t_Service_Out
    // row updated once with its totals.
    QSet<const TServiceOut*> lines;
    for (const TTake& take : FTakes) lines.insert(take.Line);
    for (const TServiceOut* line : lines) {
        ADB.ClearParamsAndSqlText();
        ADB.AddInParam(u"PackageUses"_s, UsesOf(*line));
        ADB.AddInParam(u"PackageMoney"_s, PackageMoneyOf(*line));
        if (!ADB.DoUpdate(u"t_Service_Out"_s, u"OutID"_s, line->OutID)) return false;
    }
    return true;
}

// The guard: the row must still hold the uses read, so that two tills never take the same use.
bool TPackageUses::DB_TakeFrom(TAnyDB& ADB, const THeldPackage& AHeld, int AUses) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"UsesLeft"_s, AHeld.UsesLeft - AUses);
    ADB.AddWhereParam(u"HoldID"_s, AHeld.HoldID);
    ADB.AddWhereParam(u"UsesLeft"_s, u"AOldUsesLeft"_s, AHeld.UsesLeft);
    if (ADB.DoUpdate(u"t_Member_Package"_s)) return true;
    // A failed update with no database error is taken as the guard having matched no row, meaning
    // the uses left changed since Load.
    FUsedElsewhere = ADB.LastError().isEmpty();
    return false;
}

bool TPackageUses::DB_InsertUse(TAnyDB& ADB, const TTake& ATake, int AOrderID, TDateTime AMoment,
                                const QString& ACashierName) {
    const THeldPackage& held = FHeld[ATake.HeldIndex];
    const int useID = ADB.GetNextKeyID(u"t_Package_Use"_s, u"UseID"_s);
    // A key of zero or less fails the insert before any parameter is set.
    if (useID <= 0) return false;
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"UseID"_s, useID);
    ADB.AddInParam(u"HoldID"_s, held.HoldID);
    ADB.AddInParam(u"MemberID"_s, held.MemberID);
    ADB.AddInParam(u"OrderID"_s, AOrderID);
    ADB.AddInParam(u"OutID"_s, ATake.Line->OutID);
    ADB.AddInParam(u"ServiceName"_s, ATake.Line->ServiceName);
    ADB.AddInParam(u"Uses"_s, ATake.Uses);
    ADB.AddInParam(u"PricePerUse"_s, held.PricePerUse);
    ADB.AddInParam(u"UseDateTime"_s, DateTimeToQDateTime(AMoment));
    ADB.AddInParam(u"CashierName"_s, ACashierName);
    return ADB.DoInsert(u"t_Package_Use"_s);
}
