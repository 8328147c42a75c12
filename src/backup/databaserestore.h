#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "data/firebird/firebirdrestore.h"

class TAnyDB;
class TSys;

// Restoring a backup into the working database. The records are copied into a scratch copy of the
// working file ("temp.dat"), so that a restore abandoned at any point leaves the working file as it was;
// only a result the user keeps replaces it, and then the program must start again on it.
class TDatabaseRestore {
public:
    enum class TResult {
        Refused,    // the file is the working database or no database of this program; nothing was done
        Abandoned,  // the working file is untouched and the session open again
        Restored,   // the working file holds the restored records; the session stays closed
    };

    TDatabaseRestore(TSys& ASys, TAnyDB& ADB) : FSys(ASys), FDB(ADB) {}

    // Whether APath names the working database file itself, however it is written.
    bool IsWorkingDatabase(const QString& APath) const;
    // A restore replaces the database file, so it runs only on the computer that holds the file: the
    // program's own file, or on a served database the server's computer.
    static bool MayRunOn(const TSys& ASys);
    // Why the last Run was refused, when the database said why.
    QString Error() const { return FError; }
    // AKeepResult is asked, once the copy is done, whether to keep it, with the rows that could not be
    // restored; the session is closed meanwhile.
    TResult Run(const QString& ABakFilePath,
                const std::function<bool(const QStringList& AErrors)>& AKeepResult);

    QString TempFilePath() const;
    std::function<void(const TRestoreProgress&)> OnProgress;

private:
    TSys& FSys;
    TAnyDB& FDB;
    QString FError;
};
