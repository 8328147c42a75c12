#pragma once

#include <QString>
#include <QStringList>

#include "data/entityinfolist.h"
#include "model/entities.h"

// A service of the catalogue.
class TService : public TEntity_Service {
    ENTITY_CLASS_INFO(TService, TEntity_Service)
public:
    // The technician's commission on one unit: the requested-technician commission when the customer asked
    // for the technician ("点钟"), else the overtime commission for overtime work ("加班"), else the plain
    // one.
    double UnitCommission(bool ADianZhong, bool AJiaBang) const;
};

// The service catalogue, ordered by category and name.
class TServiceList : public TMyEntityInfoList<TService> {
public:
    void LoadFromDB(TAnyDB& ADB);
    // Order lines name their service; the first whose name matches in any letter case, nullptr when none.
    TService* FindServiceByName(const QString& AServiceName) const;
    // The distinct non-empty categories in catalogue order.
    QStringList GetServiceTypeList() const;
};

// The services of the catalogue, loaded at every refresh of the main window.
extern TServiceList* ServiceList;
