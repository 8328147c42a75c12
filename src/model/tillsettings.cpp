/*
 * Looks up one key of salon.ini beside the program, opening the file anew on every call.
 */
#include "model/tillsettings.h"

#include <QSettings>

#include "model/applicationsys.h"

using namespace Qt::StringLiterals;

QString TillSetting(const QString& AKey) {
    const QSettings tillSettings(TApplicationSys::ProgramDir() + u"salon.ini"_s, QSettings::IniFormat);
    return tillSettings.value(AKey).toString().trimmed();
}
