#pragma once

#include <QList>
#include <QString>

class TAnyDB;
class TServiceList;

// One service of a package and how many times the package gives it; 0 when the package's uses are shared.
struct TPackageItem {
    QString ServiceName;
    int Uses = 0;
};

// A prepaid package of the catalogue ("次卡"): a number of uses of given services, paid in advance and valid
// for a number of days from the sale. Either each service has its own count, or SharedUses is a total that
// any of the services draws on.
struct TPackage {
    static constexpr int NameBytes = 40;
    static constexpr double MaxPrice = 100000;
    static constexpr int MaxUses = 1000;
    static constexpr int MaxValidDays = 3660;

    int PackageID = 0;  // 0 until it is saved
    QString PackageName;
    double Price = 0;
    int ValidDays = 0;  // 0: no end
    int SharedUses = 0;
    QList<TPackageItem> Items;

    bool IsShared() const { return SharedUses > 0; }
    // Every use the package gives, whichever service takes it.
    int TotalUses() const;
    // What one use is worth: the price spread over the uses, to the fen. The reports count a service given
    // against the package at this price.
    double PricePerUse() const;
    // "10 × 手部护理", "手部护理、足部护理 共 10 次".
    QString UsesText() const;
};

// A package as typed into the catalogue window, every figure still text.
struct TTypedPackage {
    QString Name;
    QString Price;
    QString ValidDays;
    QString SharedUses;  // empty or 0: each service counts its own uses
    struct TItem {
        QString ServiceName;
        QString Uses;
    };
    QList<TItem> Items;
};

// The packages on sale, kept in t_Package and t_Package_Item. Editing one leaves the packages sold before
// as they were sold: a member's package keeps its own copy of what it gives.
class TPackageCatalogue {
public:
    // Why APackage cannot be saved, naming the reason for the owner; empty when it can. The services must be
    // in AServices' catalogue, each once, and no other package of ACatalogue may have its name.
    static QString Refusal(const TPackage& APackage, const TServiceList& AServices,
                           const QList<TPackage>& ACatalogue);
    // Reads the typed figures into APackage, whose key is kept; the refusal names the box that holds no
    // figure a package can have, and leaves APackage as it was.
    static QString Read(const TTypedPackage& ATyped, TPackage& APackage);
    // Every package with its items, by name; empty and false when the database refused.
    static bool Load(TAnyDB& ADB, QList<TPackage>& APackages);
    // Inserts a new package under a new key (kept in APackage) or replaces the one with its key, items and
    // all, in one unit of work.
    static bool Save(TAnyDB& ADB, TPackage& APackage);
    static bool Delete(TAnyDB& ADB, int APackageID);
};
