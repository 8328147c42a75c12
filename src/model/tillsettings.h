#pragma once

#include <QString>

// What salon.ini beside the program tells this till: a key such as "Database/Server" ([Database] Server=),
// trimmed; empty when the file or the key is missing.
QString TillSetting(const QString& AKey);
