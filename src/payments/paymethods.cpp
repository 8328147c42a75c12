/*
 * Keeps the shop's payment methods in memory and writes the owner's changes to t_PayMethod. While
 * the table has no rows, the five starting methods stand in for it in memory, and the first change
 * writes them in with AddStartingMethods, so that a rename or hide has a row to update. Each
 * change checks its input first, then writes in the session's transaction and ends in Saved, which
 * ends that transaction, reloads the list and turns the outcome into the owner's message.
 */
#include "payments/paymethods.h"

#include <algorithm>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/columntext.h"

using namespace Qt::StringLiterals;

namespace {

// Method 1 is cash, matching CashID; all five start shown.
const QList<TPayMethod> StartingMethods = {{1, u"现金"_s, false},
                                           {2, u"微信"_s, false},
                                           {3, u"支付宝"_s, false},
                                           {4, u"银行卡"_s, false},
                                           {5, u"其他"_s, false}};

bool InsertMethod(TAnyDB& ADB, const TPayMethod& AMethod) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"MethodID"_s, AMethod.MethodID);
    ADB.AddInParam(u"MethodName"_s, AMethod.MethodName);
    ADB.AddInParam(u"Hidden"_s, AMethod.Hidden ? 1 : 0);
    return ADB.DoInsert(u"t_PayMethod"_s);
}

}  // namespace

TPayMethodList::TPayMethodList() : FMethods(StartingMethods) {}

bool TPayMethodList::AddStartingMethods(TAnyDB& ADB) {
    const QVariant count = ADB.DoSelect_Scalar(u"select count(*) from t_PayMethod"_s);
    // A failed count is told apart from an empty table by the session's error text, not by the
    // value.
    if (!ADB.LastError().isEmpty()) return false;
    // Any row at all means the shop's methods exist already; nothing is written or committed then.
    if (count.toInt() > 0) return true;
    // all_of stops at the first refused insert; EndTrans is told whether all five went in, and the
    // result is true only when both that and EndTrans succeed.
    const bool written =
        std::all_of(StartingMethods.begin(), StartingMethods.end(),
                    [&ADB](const TPayMethod& AMethod) { return InsertMethod(ADB, AMethod); });
    return ADB.EndTrans(written) && written;
}

bool TPayMethodList::LoadFromDB(TAnyDB& ADB) {
    const std::unique_ptr<TDataSet> rows =
        ADB.DoSelect_DataSet(u"select MethodID, MethodName, Hidden from t_PayMethod order by MethodID"_s);
    if (!rows->Active()) return false;
    // An empty table is no error: the list falls back to the starting methods, as a new shop would
    // show them.
    if (rows->RecordCount() == 0) {
        FMethods = StartingMethods;
        return true;
    }
    // Cleared only after the read succeeded, so a failed read leaves the previous list in place.
    FMethods.clear();
    for (int row = 0; row < rows->RecordCount(); ++row) {
        const QVariantList values = rows->RowValues(row);
        FMethods.append({values[0].toInt(), values[1].toString().trimmed(), values[2].toInt() != 0});
    }
    return true;
}

QList<TPayMethod> TPayMethodList::Shown() const {
    QList<TPayMethod> shown;
    for (const TPayMethod& method : FMethods)
        if (!method.Hidden) shown.append(method);
    return shown;
}

// The pointer is into FMethods and lasts only until the list is next reloaded or replaced.
const TPayMethod* TPayMethodList::Find(int AMethodID) const {
    for (const TPayMethod& method : FMethods)
        if (method.MethodID == AMethodID) return &method;
    return nullptr;
}

bool TPayMethodList::IsShown(int AMethodID) const {
    const TPayMethod* method = Find(AMethodID);
    return method && !method->Hidden;
}

// CardID is no row of the table, so it is named here; a method the list lacks shows as its number,
// e.g. ID 7 reads "7".
QString TPayMethodList::NameOf(int AMethodID) const {
    if (AMethodID == CardID) return u"会员卡"_s;
    const TPayMethod* method = Find(AMethodID);
    return method ? method->MethodName : QString::number(AMethodID);
}

// Checks in order: blank, spaces at either end, the column's byte limit of MaxNameBytes, then a
// clash with another method's name; Add passes AMethodID 0, so any existing name clashes.
QString TPayMethodList::NameRefusal(int AMethodID, const QString& AName) const {
    if (AName.trimmed().isEmpty()) return Format(u"请输入“%s”！"_s, {NameBox});
    if (AName != AName.trimmed()) return Format(u"“%s”的前后不能有空格！"_s, {NameBox});
    if (const QString refusal = ColumnTextRefusal(NameBox, AName, MaxNameBytes); !refusal.isEmpty())
        return refusal;
    for (const TPayMethod& method : FMethods)
        if (method.MethodID != AMethodID && method.MethodName == AName)
            return Format(u"“%s”已经有“%s”了！"_s, {NameBox, AName});
    return {};
}

// The list is read again either way, so that it shows what other tills changed meanwhile too.
QString TPayMethodList::Saved(TAnyDB& ADB, bool AWritten) {
    // The error is taken before LoadFromDB, whose read could replace the session's last error.
    const bool saved = ADB.EndTrans(AWritten) && AWritten;
    const QString error = ADB.LastError();
    LoadFromDB(ADB);
    // Ends the transaction the reload read in.
    ADB.EndTrans(false);
    if (saved) return {};
    // With no error text, the write is taken to have lost to another till, hence the message
    // asking to retry.
    return error.isEmpty() ? u"支付方式没有保存，可能已被别的收银台修改，请重试。"_s
                           : u"支付方式没有保存。\n"_s + error;
}

QString TPayMethodList::Rename(TAnyDB& ADB, int AMethodID, const QString& AName) {
    if (const QString refusal = NameRefusal(AMethodID, AName); !refusal.isEmpty()) return refusal;
    // The starting methods are written first so that, in a new shop, an update of methods 1 to 5
    // finds its row; if that fails, Saved reports it with the list reloaded.
    if (!AddStartingMethods(ADB)) return Saved(ADB, false);
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"MethodName"_s, AName);
    const bool written = ADB.DoUpdate(u"t_PayMethod"_s, u"MethodID"_s, AMethodID);
    return Saved(ADB, written);
}

QString TPayMethodList::SetHidden(TAnyDB& ADB, int AMethodID, bool AHidden) {
    // Only hiding cash is refused; showing it again goes through.
    if (AHidden && AMethodID == CashID) return u"现金不能停用：钱箱里的现金要靠它交班。"_s;
    if (!AddStartingMethods(ADB)) return Saved(ADB, false);
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"Hidden"_s, AHidden ? 1 : 0);
    const bool written = ADB.DoUpdate(u"t_PayMethod"_s, u"MethodID"_s, AMethodID);
    return Saved(ADB, written);
}

QString TPayMethodList::Add(TAnyDB& ADB, const QString& AName) {
    if (const QString refusal = NameRefusal(0, AName); !refusal.isEmpty()) return refusal;
    if (!AddStartingMethods(ADB)) return Saved(ADB, false);
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"MethodName"_s, AName);
    ADB.AddInParam(u"Hidden"_s, 0);
    // The new key comes from the insert; a key of 0 or less counts as not saved.
    const int methodID = ADB.DoInsert_ReturnNewNextID(u"t_PayMethod"_s, u"MethodID"_s);
    return Saved(ADB, methodID > 0);
}
