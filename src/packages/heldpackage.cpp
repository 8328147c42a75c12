/*
 * Reads, describes and inserts a member's held packages. LoadOfMember runs two selects, one for
 * the packages and one for their service names. It attaches the services to each package by HoldID
 * and sorts the packages by end day. DB_Insert writes the package row, then one service row per
 * name under the same new key. An end at or before NoDate counts as no end, both when the code
 * reads it and when it writes NULL back.
 */
#include "packages/heldpackage.h"

#include <algorithm>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

namespace {

// A date-time read from NULL is 1900-01-01.
constexpr TDateTime NoDate = 2.0;

QString DayText(TDateTime ADay) {
    return FormatDateTime(u"yyyy-mm-dd"_s, ADay);
}

// Packages with an end come before those without. Among those with an end, the earlier day comes
// first. On the same day, or when neither has an end, the lower HoldID comes first.
bool EndsBefore(const THeldPackage& A, const THeldPackage& B) {
    if (A.HasEnd() != B.HasEnd()) return A.HasEnd();
    if (A.HasEnd() && DateOf(A.EndDateTime) != DateOf(B.EndDateTime))
        return DateOf(A.EndDateTime) < DateOf(B.EndDateTime);
    return A.HoldID < B.HoldID;
}

}  // namespace

bool THeldPackage::HasEnd() const {
    return EndDateTime > NoDate;
}

bool THeldPackage::Covers(const QString& AServiceName) const {
    // Letter case does not count when matching service names.
    return ServiceNames.contains(AServiceName, Qt::CaseInsensitive);
}

// Whole days are compared. A package whose end is at 09:00 on a day may still be used at 18:00
// that day.
bool THeldPackage::ValidOn(TDateTime ANow) const {
    const TDateTime today = DateOf(ANow);
    return today >= DateOf(BeginDateTime) && (!HasEnd() || today <= DateOf(EndDateTime));
}

QString THeldPackage::ValidityText() const {
    return HasEnd() ? Format(u"%s 至 %s"_s, {DayText(BeginDateTime), DayText(EndDateTime)}) : u"长期有效"_s;
}

QString THeldPackage::ServicesText() const {
    return ServiceNames.join(u'、');
}

bool THeldPackage::LoadOfMember(TAnyDB& ADB, int AMemberID, bool AWithUsesLeft,
                                QList<THeldPackage>& APackages) {
    APackages.clear();
    // The same filter is added to both queries, so the services selected belong to the packages
    // selected.
    const QString usesLeft = AWithUsesLeft ? u" and UsesLeft > 0"_s : QString();
    ADB.ClearParamsAndSqlText();
    const auto held =
        ADB.DoSelect_DataSet(u"select * from t_Member_Package where MemberID = :MemberID%1"_s.arg(usesLeft),
                             u"MemberID"_s, AMemberID);
    ADB.ClearParamsAndSqlText();
    const auto services = ADB.DoSelect_DataSet(
        u"select s.HoldID, s.ServiceName from t_Member_Package_Service s join t_Member_Package h"
        " on h.HoldID = s.HoldID where h.MemberID = :MemberID%1"_s.arg(usesLeft),
        u"MemberID"_s, AMemberID);
    // If either select failed, APackages stays empty, since it was cleared first.
    if (!held->Active() || !services->Active()) return false;
    for (held->First(); !held->Eof(); held->Next()) {
        THeldPackage package;
        package.HoldID = held->FieldByName(u"HoldID"_s)->AsInteger();
        package.MemberID = AMemberID;
        package.PackageName = held->FieldByName(u"PackageName"_s)->AsString();
        package.UsesBought = held->FieldByName(u"UsesBought"_s)->AsInteger();
        package.UsesLeft = held->FieldByName(u"UsesLeft"_s)->AsInteger();
        package.PricePerUse = held->FieldByName(u"PricePerUse"_s)->AsFloat();
        package.BeginDateTime = held->FieldByName(u"BeginDateTime"_s)->AsDateTime();
        package.EndDateTime = held->FieldByName(u"EndDateTime"_s)->AsDateTime();
        package.SaleTransID = held->FieldByName(u"SaleTransID"_s)->AsInteger();
        // Scans every service row for each package and keeps those with its HoldID.
        for (services->First(); !services->Eof(); services->Next())
            if (services->FieldByName(u"HoldID"_s)->AsInteger() == package.HoldID)
                package.ServiceNames << services->FieldByName(u"ServiceName"_s)->AsString();
        APackages.append(package);
    }
    // A stable sort keeps the load order among packages that EndsBefore ranks equal.
    std::stable_sort(APackages.begin(), APackages.end(), EndsBefore);
    return true;
}

bool THeldPackage::DB_Insert(TAnyDB& ADB) {
    const int holdID = ADB.GetNextKeyID(u"t_Member_Package"_s, u"HoldID"_s);
    // A key of 0 or less means no key was issued, and nothing is written.
    if (holdID <= 0) return false;
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"HoldID"_s, holdID);
    ADB.AddInParam(u"MemberID"_s, MemberID);
    ADB.AddInParam(u"PackageName"_s, PackageName);
    ADB.AddInParam(u"SaleTransID"_s, SaleTransID);
    ADB.AddInParam(u"UsesBought"_s, UsesBought);
    ADB.AddInParam(u"UsesLeft"_s, UsesLeft);
    ADB.AddInParam(u"PricePerUse"_s, PricePerUse);
    ADB.AddInParam(u"BeginDateTime"_s, DateTimeToQDateTime(BeginDateTime));
    // A package without an end is stored with a NULL end.
    ADB.AddInParam(u"EndDateTime"_s, HasEnd() ? QVariant(DateTimeToQDateTime(EndDateTime)) : QVariant());
    if (!ADB.DoInsert(u"t_Member_Package"_s)) return false;
    for (const QString& service : ServiceNames) {
        ADB.ClearParamsAndSqlText();
        ADB.AddInParam(u"HoldID"_s, holdID);
        ADB.AddInParam(u"ServiceName"_s, service);
        // A failing service insert returns false after the package row was already inserted.
        // HoldID is set only once every insert has succeeded.
        if (!ADB.DoInsert(u"t_Member_Package_Service"_s)) return false;
    }
    HoldID = holdID;
    return true;
}
