/*
 * Loads the service catalogue from t_Service sorted by category and then name, and finds services
 * by name in any letter case. It lists the distinct categories in that order and picks a service's
 * commission per unit.
 */
#include "model/service.h"

#include "model/categories.h"

using namespace Qt::StringLiterals;

TServiceList* ServiceList = nullptr;

double TService::UnitCommission(bool ADianZhong, bool AJiaBang) const {
    // The requested-technician flag is tested first, so it wins when both flags are set.
    if (ADianZhong) return MarkedCommission;
    if (AJiaBang) return OvertimeCommission;
    return Commission;
}

void TServiceList::LoadFromDB(TAnyDB& ADB) {
    LoadAllRecordsBySQL(ADB, u"select * from t_Service Order By ServiceType,ServiceName"_s);
}

TService* TServiceList::FindServiceByName(const QString& AServiceName) const {
    for (const auto& service : *this) {
        if (service->ServiceName.compare(AServiceName, Qt::CaseInsensitive) == 0) return service.get();
    }
    return nullptr;
}

QStringList TServiceList::GetServiceTypeList() const {
    QStringList types;
    for (const auto& service : *this) AddDistinctCategory(types, service->ServiceType);
    return types;
}
