#include "backup/databaserestore.h"

#include <QFile>
#include <QFileInfo>

#include "backup/exclusivedatabase.h"
#include "backup/mybakfile.h"
#include "core/clock.h"
#include "data/anydb.h"
#include "data/firebird/fbfilecopy.h"
#include "data/firebird/xfirebird.h"
#include "model/sys.h"

using namespace Qt::StringLiterals;

QString TDatabaseRestore::TempFilePath() const {
    return FSys.ExeDir + u"temp.dat"_s;
}

bool TDatabaseRestore::IsWorkingDatabase(const QString& APath) const {
    if (APath.compare(FSys.dbFilePath(), Qt::CaseInsensitive) == 0) return true;
    const QString canonical = QFileInfo(APath).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(FSys.dbFilePath()).canonicalFilePath();
}

bool TDatabaseRestore::MayRunOn(const TSys& ASys) {
    return TFbFileCopy::HoldsFile(ASys.DatabaseParams());
}

TDatabaseRestore::TResult TDatabaseRestore::Run(const QString& ABakFilePath,
                                                const std::function<bool(const QStringList&)>& AKeepResult) {
    FError.clear();
    if (IsWorkingDatabase(ABakFilePath) || !TMyBakFile::IsValidBackup(ABakFilePath)) return TResult::Refused;
    // No other till may change a served database while it is copied and replaced.
    TExclusiveDatabase exclusive(FSys.DatabaseParams());
    if (!exclusive.Taken()) {
        FError = exclusive.Error();
        return TResult::Refused;
    }
    const QString temp = TempFilePath();
    if (!TFbFileCopy::CopyDatabase(FSys.dbFilePath(), temp)) return TResult::Refused;
    TxFirebird::DeleteAllTableRecords(temp);
    FSys.BackupDataBaseTo_WorkDir(u"恢复前备份"_s, TClock::Now());
    FDB.CloseConnection();

    bool replaced = false;
    {
        TFirebirdRestore restore(temp, ABakFilePath);
        restore.OnProgress = OnProgress;
        if (restore.OpenDatabase()) {
            restore.CopyRecords_AllTables();
            // The scratch file is let go before it is copied, so the copy holds every page written.
            restore.CloseDatabases();
            replaced = AKeepResult(restore.ErrorList()) && TFbFileCopy::CopyDatabase(temp, FSys.dbFilePath());
        }
    }
    QFile::remove(temp);
    if (!exclusive.Release()) FError = exclusive.Error();
    if (replaced) return TResult::Restored;
    FDB.OpenConnection();
    return TResult::Abandoned;
}
