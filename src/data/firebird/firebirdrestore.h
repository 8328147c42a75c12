#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TFbDatabase;

// What a restore is doing, for whoever shows it.
struct TRestoreProgress {
    QString Text;   // "正在恢复t_Member...  (12/300)"
    int Done = 0;   // rows of the current table stored so far
    int Total = 0;  // rows of the current table in the backup
};

// Brings the records of a backup into a copy of the working database, table by table and column by column,
// so that a backup of an older structure (fewer tables or columns) fills the current one: a column the
// backup lacks gets 0 when numeric, false when Boolean, NULL otherwise.
class TFirebirdRestore {
public:
    // At most this often (and at the end of each table) the restore tells OnProgress how far it is.
    static constexpr quint32 ProgressIntervalMs = 100;
    // A table of the backup with at least this many rows goes in with its keys built after its rows.
    static constexpr int DeferKeysFromRows = 1000;

    // AMainFdbPath is the target; neither file is opened yet.
    TFirebirdRestore(const QString& AMainFdbPath, const QString& ABakFilePath);
    ~TFirebirdRestore();
    TFirebirdRestore(const TFirebirdRestore&) = delete;
    TFirebirdRestore& operator=(const TFirebirdRestore&) = delete;

    // True only when both are connected; else FailureReason says why.
    bool OpenDatabase();
    // Every table of the backup that the target has too, in the order of their names. Each is read
    // completely: false as soon as one cannot be (FailedTable and FailureReason say which and why), and
    // the target is then no restore of the backup.
    bool CopyRecords_AllTables();
    // Empties the target's table and fills it from the backup. A row the target refuses is recorded in
    // ErrorList and the copy goes on; false, as above, when the table cannot be read or written.
    bool CopyRecords_SingleTable(const QString& ATableName);
    // Lets both files go, so that the target can be copied.
    void CloseDatabases();

    const QStringList& ErrorList() const { return FErrorList; }
    // Empty when the failure lies in no one table (a file that does not open, its list of tables).
    const QString& FailedTable() const { return FFailedTable; }
    // The database's own account of the failure.
    const QString& FailureReason() const { return FFailureReason; }
    std::function<void(const TRestoreProgress&)> OnProgress;

private:
    void EmptyTable(const QString& ATableName);
    // As CopyRecords_SingleTable, the table's keys dropped for the copy and put back after it.
    bool CopyRecords_KeysDeferred(const QString& ATableName);
    // Keeps why the restore cannot go on; false.
    bool Fail(const QString& ATableName, const QString& AReason);
    void Report(const TRestoreProgress& AProgress);
    void SetForcedWrites(const QString& AFdbFilePath, bool AOn);

    std::unique_ptr<TFbDatabase> FMainDataBase;
    std::unique_ptr<TFbDatabase> FBakDataBase;
    QStringList FErrorList;
    QString FFailedTable;
    QString FFailureReason;
    bool FTargetForcedWrites = false;
};
