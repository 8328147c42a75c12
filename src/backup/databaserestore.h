#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "data/firebird/firebirdrestore.h"

class TAnyDB;
class TSys;

// Restoring a backup into the working database. The records are copied into a scratch copy of the
// working file ("temp.dat"), so that a restore abandoned or failed at any point leaves the working file
// as it was; only a result the user keeps replaces it, and then the program must start again on it. The
// backup itself is read through a copy of its own and never written to.
class TDatabaseRestore {
public:
    enum class TResult {
        Refused,    // the file is the working database or no database of this program; nothing was done
        Abandoned,  // the working file is untouched and the session open again
        Restored,   // the working file holds the restored records; the session stays closed
        Failed,     // as Abandoned, but the restore could not be done: FailureText says why
    };

    TDatabaseRestore(TSys& ASys, TAnyDB& ADB) : FSys(ASys), FDB(ADB) {}

    // Whether APath names the working database file itself, however it is written.
    bool IsWorkingDatabase(const QString& APath) const;
    // A restore replaces the database file, so it runs only on the computer that holds the file: the
    // program's own file, or on a served database the server's computer.
    static bool MayRunOn(const TSys& ASys);
    // Every table of the backup is read completely before anything is kept: a table that cannot be read
    // fails the restore. AKeepResult is asked, once the copy is done, whether to keep it, with the rows
    // the working structure refused; the session is closed meanwhile.
    TResult Run(const QString& ABakFilePath,
                const std::function<bool(const QStringList& AErrors)>& AKeepResult);

    QString TempFilePath() const;
    // Where the backup is copied to be read.
    QString BackupCopyPath() const;
    // After Failed: a sentence for the cashier, and below it the database's own account.
    const QString& FailureText() const { return FFailureText; }
    std::function<void(const TRestoreProgress&)> OnProgress;

private:
    // Fills the emptied scratch file from the backup's copy and asks whether to keep it: Restored when
    // kept, the working file not yet replaced.
    TResult RestoreIntoTemp(const QString& ABakCopyPath,
                            const std::function<bool(const QStringList&)>& AKeepResult);
    TResult Fail(const QString& ASentence, const QString& AReason);

    TSys& FSys;
    TAnyDB& FDB;
    QString FFailureText;
};
