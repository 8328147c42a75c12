#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/datetime.h"

class TAnyDB;

// Uses a member bought, of one or more services, as a row of t_Member_Package with its services in
// t_Member_Package_Service. A package that counts each service apart is sold as one of these per service; a
// package whose uses are shared as one for all its services.
struct THeldPackage {
    int HoldID = 0;
    int MemberID = 0;
    QString PackageName;
    QStringList ServiceNames;
    int UsesBought = 0;
    int UsesLeft = 0;
    double PricePerUse = 0;
    TDateTime BeginDateTime = 0;
    TDateTime EndDateTime =
        0;  // the last day it may be used; none (1900-01-01 or earlier) when it has no end
    int SaleTransID = 0;

    bool HasEnd() const;
    bool Covers(const QString& AServiceName) const;
    // The package may be used on ANow's day.
    bool ValidOn(TDateTime ANow) const;
    // "2026-12-13 至 2027-01-11", "长期有效".
    QString ValidityText() const;
    // "手部护理", or the shared services joined.
    QString ServicesText() const;

    // The member's packages, those ending first first and those without an end last; false when the
    // database refused. AWithUsesLeft leaves out the used-up ones.
    static bool LoadOfMember(TAnyDB& ADB, int AMemberID, bool AWithUsesLeft, QList<THeldPackage>& APackages);
    // Inserts the package under a new key, which it keeps, with its services. The caller ends the unit of
    // work.
    bool DB_Insert(TAnyDB& ADB);
};
