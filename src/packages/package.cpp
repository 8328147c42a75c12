/*
 * Reads, checks and stores the package catalogue. Read turns typed text into a TPackage. Refusal
 * checks the result against the service list and the other packages. Save writes the package row,
 * replaces its item rows, and ends the unit of work with the outcome. When IsShared holds, one use
 * count lives in SharedUses and each item stores 0 uses; otherwise each item carries its own
 * count. Load matches items to packages by PackageID, and Delete removes both.
 */
#include "packages/package.h"

#include <QSet>

#include <cmath>

#include "core/format.h"
#include "core/money.h"
#include "core/typednumber.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/unitofwork.h"
#include "members/columntext.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

namespace {

// A count typed into the box ABoxName: a whole number up to AMax; an empty box, where AEmptyIsNone, is 0.
TTypedNumber ReadCount(const QString& AText, const QString& ABoxName, double AMax,
                       bool AEmptyIsNone = false) {
    const QString text = AText.trimmed();
    // An empty box in this case returns the default value without being parsed.
    if (AEmptyIsNone && text.isEmpty()) return {};
    const TTypedNumber count = ReadTypedNumber(text, ABoxName, AMax);
    // A number the generic reader accepts may still be refused here: 2.5 fails as not whole, while
    // 3 passes.
    if (count.Accepted() && count.Value != std::trunc(count.Value))
        return {0, Format(u"“%s”必须是整数！"_s, {ABoxName})};
    return count;
}

QString ItemsRefusal(const TPackage& APackage, const TServiceList& AServices) {
    if (APackage.Items.isEmpty()) return u"次卡至少要包含一个服务项目！"_s;
    // Names are kept case-folded, so two names differing only in letter case count as a duplicate.
    QSet<QString> seen;
    for (const TPackageItem& item : APackage.Items) {
        if (!AServices.FindServiceByName(item.ServiceName))
            return Format(u"服务项目“%s”不存在！"_s, {item.ServiceName});
        if (seen.contains(item.ServiceName.toCaseFolded()))
            return Format(u"服务项目“%s”重复了！"_s, {item.ServiceName});
        seen.insert(item.ServiceName.toCaseFolded());
        // Use counts per item are not checked for a shared package; InsertItems stores 0 for them.
        if (APackage.IsShared()) continue;
        if (item.Uses <= 0) return Format(u"服务项目“%s”的次数必须大于0！"_s, {item.ServiceName});
        if (item.Uses > TPackage::MaxUses)
            return Format(u"服务项目“%s”的次数不能大于%d！"_s, {item.ServiceName, TPackage::MaxUses});
    }
    return {};
}

bool InsertItems(TAnyDB& ADB, const TPackage& APackage) {
    for (const TPackageItem& item : APackage.Items) {
        ADB.ClearParamsAndSqlText();
        ADB.AddInParam(u"PackageID"_s, APackage.PackageID);
        ADB.AddInParam(u"ServiceName"_s, item.ServiceName);
        // A shared package stores 0 per item; its count is SharedUses.
        ADB.AddInParam(u"Uses"_s, APackage.IsShared() ? 0 : item.Uses);
        if (!ADB.DoInsert(u"t_Package_Item"_s)) return false;
    }
    return true;
}

bool DeleteItems(TAnyDB& ADB, int APackageID) {
    ADB.ClearParamsAndSqlText();
    ADB.DoDelete(u"t_Package_Item"_s, u"PackageID"_s, APackageID);
    // Success is judged by LastError being empty, because DoDelete's result is not used.
    return ADB.LastError().isEmpty();
}

}  // namespace

int TPackage::TotalUses() const {
    if (IsShared()) return SharedUses;
    int uses = 0;
    for (const TPackageItem& item : Items) uses += item.Uses;
    return uses;
}

double TPackage::PricePerUse() const {
    // For example, a price of 100 over 3 uses gives 100 / 3 passed through RoundMoney. With no
    // uses the result is 0, not a division by zero.
    return TotalUses() > 0 ? RoundMoney(Price / TotalUses()) : 0;
}

QString TPackage::UsesText() const {
    QStringList parts;
    for (const TPackageItem& item : Items)
        parts << (IsShared() ? item.ServiceName : Format(u"%d × %s"_s, {item.Uses, item.ServiceName}));
    // A shared package reads as the names joined, then "共 N 次". Otherwise each part is "N × name",
    // and the parts are joined with commas.
    return IsShared() ? Format(u"%s 共 %d 次"_s, {parts.join(u'、'), SharedUses}) : parts.join(u"，"_s);
}

QString TPackageCatalogue::Read(const TTypedPackage& ATyped, TPackage& APackage) {
    // All three numbers are read before anything changes, and the first refusal is returned as
    // text.
    const TTypedNumber price = ReadTypedAmount(ATyped.Price, u"价格"_s, TPackage::MaxPrice);
    if (!price.Accepted()) return price.Error;
    const TTypedNumber days = ReadCount(ATyped.ValidDays, u"有效天数"_s, TPackage::MaxValidDays);
    if (!days.Accepted()) return days.Error;
    const TTypedNumber shared = ReadCount(ATyped.SharedUses, u"共用次数"_s, TPackage::MaxUses, true);
    if (!shared.Accepted()) return shared.Error;
    TPackage read = APackage;
    read.PackageName = ATyped.Name.trimmed();
    read.Price = price.Value;
    read.ValidDays = int(days.Value);
    // SharedUses is set before the item loop, so read.IsShared() there sees the typed value. This
    // lets a shared package leave its per-item boxes empty.
    read.SharedUses = int(shared.Value);
    read.Items.clear();
    for (const TTypedPackage::TItem& item : ATyped.Items) {
        const TTypedNumber uses =
            ReadCount(item.Uses, item.ServiceName + u"的次数"_s, TPackage::MaxUses, read.IsShared());
        if (!uses.Accepted()) return uses.Error;
        read.Items.append({item.ServiceName, int(uses.Value)});
    }
    // APackage is replaced only here, so any refusal above leaves it untouched.
    APackage = read;
    return {};
}

QString TPackageCatalogue::Refusal(const TPackage& APackage, const TServiceList& AServices,
                                   const QList<TPackage>& ACatalogue) {
    // Checks run in order and the first failure is returned. An empty result means the package may
    // be saved.
    const QString name = APackage.PackageName.trimmed();
    if (name.isEmpty()) return u"次卡名称不能为空！"_s;
    if (const QString refusal = ColumnTextRefusal(u"次卡名称"_s, name, TPackage::NameBytes);
        !refusal.isEmpty())
        return refusal;
    // The package itself is skipped by its PackageID, so renaming it only by letter case is
    // allowed.
    for (const TPackage& other : ACatalogue)
        if (other.PackageID != APackage.PackageID &&
            other.PackageName.compare(name, Qt::CaseInsensitive) == 0)
            return Format(u"已经有一种名为“%s”的次卡！"_s, {name});
    if (APackage.Price < 0) return u"次卡价格不能为负数！"_s;
    if (APackage.Price > TPackage::MaxPrice) return Format(u"次卡价格不能大于%g元！"_s, {TPackage::MaxPrice});
    if (APackage.ValidDays < 0) return u"有效天数不能为负数！"_s;
    if (APackage.ValidDays > TPackage::MaxValidDays)
        return Format(u"有效天数不能大于%d天！"_s, {TPackage::MaxValidDays});
    if (APackage.SharedUses < 0 || APackage.SharedUses > TPackage::MaxUses)
        return Format(u"共用次数必须在0到%d之间！"_s, {TPackage::MaxUses});
    return ItemsRefusal(APackage, AServices);
}

bool TPackageCatalogue::Load(TAnyDB& ADB, QList<TPackage>& APackages) {
    APackages.clear();
    ADB.ClearParamsAndSqlText();
    // Packages come ordered by name, and the item rows are then scanned once for each package.
    const auto packages = ADB.DoSelect_DataSet(u"select * from t_Package order by PackageName"_s);
    ADB.ClearParamsAndSqlText();
    const auto items =
        ADB.DoSelect_DataSet(u"select * from t_Package_Item order by PackageID, ServiceName"_s);
    if (!packages->Active() || !items->Active()) return false;
    for (packages->First(); !packages->Eof(); packages->Next()) {
        TPackage package;
        package.PackageID = packages->FieldByName(u"PackageID"_s)->AsInteger();
        package.PackageName = packages->FieldByName(u"PackageName"_s)->AsString();
        package.Price = packages->FieldByName(u"Price"_s)->AsFloat();
        package.ValidDays = packages->FieldByName(u"ValidDays"_s)->AsInteger();
        package.SharedUses = packages->FieldByName(u"SharedUses"_s)->AsInteger();
        for (items->First(); !items->Eof(); items->Next())
            if (items->FieldByName(u"PackageID"_s)->AsInteger() == package.PackageID)
                package.Items.append({items->FieldByName(u"ServiceName"_s)->AsString(),
                                      items->FieldByName(u"Uses"_s)->AsInteger()});
        APackages.append(package);
    }
    return true;
}

bool TPackageCatalogue::Save(TAnyDB& ADB, TPackage& APackage) {
    // A PackageID of 0 or less means a new row under a fresh key. If no key is issued, the unit of
    // work is ended as failed.
    const bool isNew = APackage.PackageID <= 0;
    const int packageID = isNew ? ADB.GetNextKeyID(u"t_Package"_s, u"PackageID"_s) : APackage.PackageID;
    if (packageID <= 0) return EndUnitOfWork(ADB, false);
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"PackageName"_s, APackage.PackageName.trimmed());
    ADB.AddInParam(u"Price"_s, RoundMoney(APackage.Price));
    ADB.AddInParam(u"ValidDays"_s, APackage.ValidDays);
    ADB.AddInParam(u"SharedUses"_s, APackage.SharedUses);
    bool written = false;
    if (isNew) {
        ADB.AddInParam(u"PackageID"_s, packageID);
        written = ADB.DoInsert(u"t_Package"_s);
    } else {
        // An update keys on packageID; only an insert passes PackageID as a parameter.
        written = ADB.DoUpdate(u"t_Package"_s, u"PackageID"_s, packageID);
    }
    TPackage saved = APackage;
    saved.PackageID = packageID;
    // The item rows are replaced as a whole: the old ones are deleted and the current ones
    // inserted. Any failure makes the unit of work fail.
    written = written && DeleteItems(ADB, packageID) && InsertItems(ADB, saved);
    if (!EndUnitOfWork(ADB, written)) return false;
    // After success the caller's copy gets the key, trimmed name and rounded price that were
    // written. On failure it keeps its old values.
    APackage.PackageID = packageID;
    APackage.PackageName = APackage.PackageName.trimmed();
    APackage.Price = RoundMoney(APackage.Price);
    return true;
}

bool TPackageCatalogue::Delete(TAnyDB& ADB, int APackageID) {
    ADB.ClearParamsAndSqlText();
    ADB.DoDelete(u"t_Package"_s, u"PackageID"_s, APackageID);
    // The items are deleted only when deleting the package row raised no error, and both outcomes
    // decide the unit of work.
    const bool written = ADB.LastError().isEmpty() && DeleteItems(ADB, APackageID);
    return EndUnitOfWork(ADB, written);
}
