/*
 * Returns the machine host name exactly as Qt reports it.
 */
#include "platform/computername.h"

#include <QSysInfo>

QString ComputerName() {
    return QSysInfo::machineHostName();
}
