/*
 * Restores a backup into the working database through a scratch file. Run refuses the working file
 * and any non-program file, then reads the backup through its own copy and takes the served
 * database exclusively. It copies the working file to temp.dat, empties it, makes a pre-restore
 * backup and closes the session. RestoreIntoTemp then fills the scratch file and asks the caller
 * whether to keep it. Only a kept result is copied over the working file; temp.dat is removed once
 * made, and the session reopens unless the result is Restored.
 */
#include "backup/databaserestore.h"

#include <QFile>
#include <QFileInfo>

#include "backup/exclusivedatabase.h"
#include "backup/mybakfile.h"
#include "core/clock.h"
#include "core/format.h"
#include "data/anydb.h"
#include "data/firebird/fbfilecopy.h"
#include "data/firebird/fbprivatecopy.h"
#include "data/firebird/xfirebird.h"
#include "model/sys.h"

using namespace Qt::StringLiterals;

QString TDatabaseRestore::TempFilePath() const {
    return FSys.ExeDir + u"temp.dat"_s;
}

QString TDatabaseRestore::BackupCopyPath() const {
    return FSys.ExeDir + u"tempbak.dat"_s;
}

bool TDatabaseRestore::IsWorkingDatabase(const QString& APath) const {
    // A case-insensitive match of the path as written comes first. Canonical paths then catch
    // other spellings of the same file; a path to no file has an empty canonical path and never
    // matches here.
    if (APath.compare(FSys.dbFilePath(), Qt::CaseInsensitive) == 0) return true;
    const QString canonical = QFileInfo(APath).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(FSys.dbFilePath()).canonicalFilePath();
}

bool TDatabaseRestore::MayRunOn(const TSys& ASys) {
    return TFbFileCopy::HoldsFile(ASys.DatabaseParams());
}

TDatabaseRestore::TResult TDatabaseRestore::Fail(const QString& ASentence, const QString& AReason) {
    // For example, sentence "A" and reason "B" give "A\nB"; an empty reason leaves the sentence
    // alone.
    FFailureText = AReason.isEmpty() ? ASentence : ASentence + u'\n' + AReason;
    return TResult::Failed;
}

TDatabaseRestore::TResult TDatabaseRestore::Run(const QString& ABakFilePath,
                                                const std::function<bool(const QStringList&)>& AKeepResult) {
    // Cleared so a caller never sees text left over from an earlier run.
    FFailureText.clear();
    // Refused returns before anything is copied, locked or closed.
    if (IsWorkingDatabase(ABakFilePath)) return TResult::Refused;
    const TFbPrivateCopy backup(ABakFilePath, BackupCopyPath());
    if (!backup.Made()) return Fail(u"无法读取备份文件，数据没有恢复。"_s, backup.Error());
    // The check runs on the copy, because opening a file as a database writes into it.
    if (!TMyBakFile::IsProgramDatabase(backup.Path())) return TResult::Refused;
    // No other till may change a served database while it is copied and replaced.
    TExclusiveDatabase exclusive(FSys.DatabaseParams());
    // On every early return below, the destructor of exclusive still calls Release.
    if (!exclusive.Taken())
        return Fail(u"无法让其他收银机暂停使用数据库，数据没有恢复。"_s, exclusive.Error());
    const QString temp = TempFilePath();
    QString error;
    // The scratch file takes the working file's structure with no rows, so restored rows must fit
    // the current structure. When only the emptying fails, error stays empty and only the sentence
    // is shown.
    if (!TFbFileCopy::CopyDatabase(FSys.dbFilePath(), temp, &error) ||
        !TxFirebird::DeleteAllTableRecords(temp)) {
        QFile::remove(temp);
        return Fail(u"无法复制当前数据库，数据没有恢复。"_s, error);
    }
    FSys.BackupDataBaseTo_WorkDir(u"恢复前备份"_s, TClock::Now());
    // Closed only after every refusal and early failure, so those leave the session open.
    FDB.CloseConnection();

    TResult result = RestoreIntoTemp(backup.Path(), AKeepResult);
    // Renamed over the working file in one step: it is either replaced whole or left as it was.
    if (result == TResult::Restored && !TFbFileCopy::CopyDatabase(temp, FSys.dbFilePath(), &error))
        result = Fail(u"恢复的数据无法替换当前数据库，当前数据没有改变。"_s, error);
    QFile::remove(temp);
    // A served database the tills cannot get back into is said, even after a good restore.
    if (!exclusive.Release()) {
        const QString text =
            u"数据库没能重新开放给各收银机，请在服务器上检查数据库。\n"_s + exclusive.Error();
        FFailureText = FFailureText.isEmpty() ? text : FFailureText + u"\n\n"_s + text;
        if (result == TResult::Abandoned) result = TResult::Failed;
    }
    // Every path that reaches here closed the session above, so only a kept result leaves it
    // closed.
    if (result != TResult::Restored) FDB.OpenConnection();
    return result;
}

TDatabaseRestore::TResult TDatabaseRestore::RestoreIntoTemp(
    const QString& ABakCopyPath, const std::function<bool(const QStringList&)>& AKeepResult) {
    TFirebirdRestore restore(TempFilePath(), ABakCopyPath);
    // Copied when the restore starts, so OnProgress must be set before Run.
    restore.OnProgress = OnProgress;
    if (!restore.OpenDatabase()) return Fail(u"无法打开备份文件，数据没有恢复。"_s, restore.FailureReason());
    if (!restore.CopyRecords_AllTables()) {
        // An empty FailedTable means the failure belongs to no single table.
        const QString sentence =
            restore.FailedTable().isEmpty()
                ? u"无法读取备份文件，数据没有恢复。"_s
                : Format(u"%s 表无法恢复，备份文件可能已损坏，数据没有恢复。"_s, {restore.FailedTable()});
        return Fail(sentence, restore.FailureReason());
    }
    // The scratch file is let go before it is copied, so the copy holds every page written.
    restore.CloseDatabases();
    // Called with the session still closed and the scratch file not yet copied over the working
    // file.
    return AKeepResult(restore.ErrorList()) ? TResult::Restored : TResult::Abandoned;
}
