#pragma once

#include <QString>
#include <QStringList>

// A statement with named placeholders (":Name") rewritten for the server, which only knows "?".
// Placeholders inside quotes and comments are left alone; one name may occur several times.
struct TSqlPlaceholders {
    QString ServerSql;  // the text with every placeholder replaced by "?"
    QStringList Names;  // the placeholder names in order of occurrence, one per "?"

    static TSqlPlaceholders Parse(const QString& ASql);
};
