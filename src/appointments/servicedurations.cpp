/*
 * Caches each catalogue service's duration and buffer from t_Service, keyed by name, checks typed
 * figures against the limits, and writes one service's figures back. LoadFromDB fills the cache
 * that Find reads. Refusal and Save are static and work without it.
 */
#include "appointments/servicedurations.h"

#include "core/format.h"
#include "data/anydb.h"

using namespace Qt::StringLiterals;

bool TServiceDurations::LoadFromDB(TAnyDB& ADB) {
    FServices.clear();
    const auto rows =
        ADB.DoSelect_DataSet(u"select ServiceName, ServiceMinutes, BufferMinutes from t_Service"_s);
    if (!rows->Active()) return false;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TBookedService service;
        service.ServiceName = rows->FieldByName(u"ServiceName"_s)->AsString();
        const TField* minutes = rows->FieldByName(u"ServiceMinutes"_s);
        // A null duration becomes DefaultMinutes. The buffer has no such fallback and is taken as
        // AsInteger returns it.
        service.ServiceMinutes = minutes->IsNull() ? DefaultMinutes : minutes->AsInteger();
        service.BufferMinutes = rows->FieldByName(u"BufferMinutes"_s)->AsInteger();
        // A repeated name replaces the earlier row in the hash, so the last row read wins.
        FServices.insert(service.ServiceName, service);
    }
    return true;
}

bool TServiceDurations::Find(const QString& AServiceName, TBookedService& AService) const {
    const auto found = FServices.constFind(AServiceName);
    if (found == FServices.cend()) return false;
    AService = *found;
    return true;
}

QString TServiceDurations::Refusal(int AMinutes, int ABufferMinutes) {
    // Both ranges include their ends: 1 to 720 minutes, and 0 to 120 buffer minutes. The duration
    // is checked first, so only its message shows when both are out of range.
    if (AMinutes <= 0 || AMinutes > MaxMinutes)
        return Format(u"“时长（分钟）”必须在1到%d之间。"_s, {MaxMinutes});
    if (ABufferMinutes < 0 || ABufferMinutes > MaxBufferMinutes)
        return Format(u"“间隔（分钟）”必须在0到%d之间。"_s, {MaxBufferMinutes});
    return {};
}

bool TServiceDurations::Save(TAnyDB& ADB, const QString& AServiceName, int AMinutes, int ABufferMinutes) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"ServiceMinutes"_s, AMinutes);
    ADB.AddInParam(u"BufferMinutes"_s, ABufferMinutes);
    ADB.AddWhereParam(u"ServiceName"_s, AServiceName);
    // Each Save commits on its own, so several calls in a row are not one transaction.
    if (ADB.DoUpdate(u"t_Service"_s) && ADB.CommitTrans()) return true;
    ADB.RollbackTrans();
    return false;
}
