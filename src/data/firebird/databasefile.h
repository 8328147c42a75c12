#pragma once

#include <QString>

// Creating the shop's database file: page size 4096, dialect 3, default character set NONE, the tables,
// with the later additions, and (for a delivered database) the settings row and the default member level.
class TDatabaseFile {
public:
    enum class TContent { SchemaOnly, Delivered };
    // False with AError set when the file exists already or cannot be made; a half-made file is removed.
    static bool Create(const QString& APath, TContent AContent, QString& AError);
    // The statements that make what was added to the schema after the first release, in their order.
    static QStringList AdditionStatements();
    // The object a statement of the additions makes, as the system tables name it: "T:TABLE", "I:INDEX",
    // "S:SEQUENCE", "R:TRIGGER" or "C:TABLE.COLUMN"; empty for a statement of any other form.
    static QString ObjectMadeBy(const QString& AStatement);
    // The statements of a script, without comments, split at the semicolons that end them (or at what a
    // "set term" line makes the end of the statements after it).
    static QStringList SplitScript(const QString& AScript);
};
