#include "data/firebird/firebirdrestore.h"

#include <firebird/Interface.h>

#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/ansi.h"
#include "core/clock.h"
#include "core/format.h"
#include "data/firebird/databasefile.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/xfirebird.h"

using namespace Qt::StringLiterals;
using Firebird::IMessageMetadata;
using Firebird::IStatement;
using Firebird::ThrowStatusWrapper;

namespace {

constexpr unsigned BlobSegment = 32768;

QString Quoted(const QString& AName) {
    return u'"' + QString(AName).replace(u'"', u"\"\""_s) + u'"';
}

// A statement prepared on the raw interface, freed with its metadata.
class TPrepared {
public:
    TPrepared(ThrowStatusWrapper* st, TFbDatabase& ADataBase, TFbTransaction& ATransaction,
              const QString& ASql) {
        const QByteArray sql = Ansi::Encode(ASql);
        FStatement = ADataBase.Attachment()->prepare(st, ATransaction.Handle(), unsigned(sql.size()),
                                                     sql.constData(), unsigned(ADataBase.SQLDialect),
                                                     IStatement::PREPARE_PREFETCH_METADATA);
        FOutput = FStatement->getOutputMetadata(st);
    }
    ~TPrepared() {
        if (FOutput) FOutput->release();
        if (FStatement) FStatement->release();
    }
    TPrepared(const TPrepared&) = delete;
    TPrepared& operator=(const TPrepared&) = delete;

    IStatement* Statement() const { return FStatement; }
    IMessageMetadata* Output() const { return FOutput; }

private:
    IStatement* FStatement = nullptr;
    IMessageMetadata* FOutput = nullptr;
};

struct TColumn {
    QString Name;
    unsigned Type;  // without the nullable bit
    bool Nullable;
};

QList<TColumn> Columns(ThrowStatusWrapper* st, IMessageMetadata* AMeta) {
    QList<TColumn> columns;
    for (unsigned i = 0; i < AMeta->getCount(st); ++i)
        columns << TColumn{QString::fromLatin1(AMeta->getField(st, i)), AMeta->getType(st, i) & ~1u,
                           AMeta->isNullable(st, i) != 0};
    return columns;
}

// The columns added to tables after the first release, as "TABLE.COLUMN".
const QSet<QString>& AddedColumns() {
    static const QSet<QString> columns = [] {
        QSet<QString> added;
        for (const QString& statement : TDatabaseFile::AdditionStatements()) {
            const QString object = TDatabaseFile::ObjectMadeBy(statement);
            if (object.startsWith(u"C:"_s)) added << object.mid(2);
        }
        return added;
    }();
    return columns;
}

// What a column the backup does not have is given. An added column that may hold nothing is left empty:
// what it keeps is unknown for rows written before it existed. Any other gets zero or false.
QString MissingValue(const QString& ATableName, const TColumn& AColumn) {
    if (AColumn.Nullable && AddedColumns().contains(ATableName.toUpper() + u'.' + AColumn.Name.toUpper()))
        return u"null"_s;
    switch (AColumn.Type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return u"0"_s;
        case SQL_BOOLEAN:
            return u"false"_s;
        default:
            return u"null"_s;
    }
}

const TColumn* FindColumn(const QList<TColumn>& AColumns, const QString& AName) {
    for (const TColumn& column : AColumns) {
        if (column.Name.compare(AName, Qt::CaseInsensitive) == 0) return &column;
    }
    return nullptr;
}

// The column lists of one table's copy: the backup's values go, in the target's column order, into the
// columns both have; the others get their fixed value in the insert itself.
struct TTablePlan {
    QString SelectSql;
    QString InsertSql;
};

TTablePlan PlanTable(const QString& ATableName, const QList<TColumn>& ATarget,
                     const QList<TColumn>& ABackup) {
    QStringList selected, inserted, values;
    for (const TColumn& column : ATarget) {
        const TColumn* source = FindColumn(ABackup, column.Name);
        inserted << Quoted(column.Name);
        if (source) {
            selected << Quoted(source->Name);
            values << u"?"_s;
        } else {
            values << MissingValue(ATableName, column);
        }
    }
    // A table that shares no column still gets its rows, each made of the fixed values.
    if (selected.isEmpty()) selected << u"1"_s;
    const QString table = Quoted(ATableName);
    return {u"select %1 from %2"_s.arg(selected.join(u", "_s), table),
            u"insert into %1 (%2) values (%3)"_s.arg(table, inserted.join(u", "_s), values.join(u", "_s))};
}

// A blob of the backup is written anew into the target, and the row points to the new one.
// A blob handle that is let go however its copy ends: closed when it went well, released otherwise.
class TBlobHandle {
public:
    explicit TBlobHandle(Firebird::IBlob* ABlob) : FBlob(ABlob) {}
    ~TBlobHandle() {
        if (FBlob) FBlob->release();
    }
    TBlobHandle(const TBlobHandle&) = delete;
    TBlobHandle& operator=(const TBlobHandle&) = delete;

    Firebird::IBlob* operator->() const { return FBlob; }
    void Close(ThrowStatusWrapper* st) {
        FBlob->close(st);
        FBlob = nullptr;
    }

private:
    Firebird::IBlob* FBlob;
};

QByteArray ReadBlob(ThrowStatusWrapper* st, TFbDatabase& ADataBase, TFbTransaction& ATransaction,
                    ISC_QUAD AId) {
    TBlobHandle blob(ADataBase.Attachment()->openBlob(st, ATransaction.Handle(), &AId, 0, nullptr));
    QByteArray bytes;
    char segment[BlobSegment];
    unsigned length = 0;
    for (;;) {
        const int result = blob->getSegment(st, BlobSegment, segment, &length);
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT) break;
        bytes.append(segment, length);
    }
    blob.Close(st);
    return bytes;
}

// The id of the new blob.
ISC_QUAD WriteBlob(ThrowStatusWrapper* st, TFbDatabase& ADataBase, TFbTransaction& ATransaction,
                   const QByteArray& ABytes) {
    ISC_QUAD id;
    TBlobHandle blob(ADataBase.Attachment()->createBlob(st, ATransaction.Handle(), &id, 0, nullptr));
    for (qsizetype at = 0; at < ABytes.size(); at += BlobSegment)
        blob->putSegment(st, unsigned(std::min<qsizetype>(BlobSegment, ABytes.size() - at)),
                         ABytes.constData() + at);
    blob.Close(st);
    return id;
}

// Rows read from the backup, handed from the reading thread to the writing one: their messages one after
// the other, and the contents of each blob in the rows' order (an empty one where the value is NULL).
struct TRowBlock {
    std::vector<unsigned char> Messages;
    std::vector<QByteArray> Blobs;
    int RowCount = 0;
    qsizetype BlobBytes = 0;
};

// A block is handed on once it holds this many rows or blob bytes, and the reader waits while the
// writer has this many blocks to do: the rows in memory stay few whatever the table holds.
constexpr int BlockRows = 512;
constexpr qsizetype BlockBlobBytes = 8 * 1024 * 1024;
constexpr size_t QueuedBlocks = 4;

// The blocks between the two threads, in their order.
class TBlockQueue {
public:
    // Waits while the queue is full. False when the taker has gone: the block is dropped.
    bool Put(TRowBlock&& ABlock) {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FBlocks.size() < QueuedBlocks || FAbandoned; });
        if (FAbandoned) return false;
        FBlocks.push_back(std::move(ABlock));
        FChanged.notify_all();
        return true;
    }
    // No more blocks will come.
    void Close() {
        const std::lock_guard lock(FMutex);
        FClosed = true;
        FChanged.notify_all();
    }
    // Waits for the next block; false once the queue is closed and empty.
    bool Take(TRowBlock& ABlock) {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return !FBlocks.empty() || FClosed; });
        if (FBlocks.empty()) return false;
        ABlock = std::move(FBlocks.front());
        FBlocks.pop_front();
        FChanged.notify_all();
        return true;
    }
    // The taker takes no more blocks, so that a putter does not wait for it in vain.
    void Abandon() {
        const std::lock_guard lock(FMutex);
        FAbandoned = true;
        FChanged.notify_all();
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TRowBlock> FBlocks;
    bool FClosed = false;
    bool FAbandoned = false;
};

// Where the blob columns lie in a row's message.
struct TBlobColumn {
    unsigned Offset;
    unsigned NullOffset;
};

std::vector<TBlobColumn> BlobColumns(ThrowStatusWrapper* st, IMessageMetadata* AMeta) {
    std::vector<TBlobColumn> columns;
    for (unsigned i = 0; i < AMeta->getCount(st); ++i) {
        if ((AMeta->getType(st, i) & ~1u) == SQL_BLOB)
            columns.push_back({AMeta->getOffset(st, i), AMeta->getNullOffset(st, i)});
    }
    return columns;
}

bool IsNull(const unsigned char* AMessage, unsigned ANullOffset) {
    short flag;
    std::memcpy(&flag, AMessage + ANullOffset, sizeof flag);
    return flag != 0;
}

// Stores rows as the backup describes them through one insert, each blob written anew first.
class TRowWriter {
public:
    // ATakesValues is false when the table shares no column with the backup: the insert has no parameter.
    TRowWriter(ThrowStatusWrapper* st, TFbDatabase& ADataBase, IStatement* AInsert, IMessageMetadata* AMeta,
               bool ATakesValues)
        : FSt(st),
          FDataBase(ADataBase),
          FInsert(AInsert),
          FMeta(ATakesValues ? AMeta : nullptr),
          FBlobs(BlobColumns(st, AMeta)) {}

    size_t BlobCount() const { return FBlobs.size(); }

    // ABlobs holds the contents of the row's blobs in their order. Gives why the target refused the row,
    // or nothing.
    QString Store(unsigned char* ARow, const QByteArray* ABlobs) {
        TFbTransaction& transaction = *FDataBase.DefaultTransaction;
        try {
            for (size_t b = 0; b < FBlobs.size(); ++b) {
                if (IsNull(ARow, FBlobs[b].NullOffset)) continue;
                const ISC_QUAD id = WriteBlob(FSt, FDataBase, transaction, ABlobs[b]);
                std::memcpy(ARow + FBlobs[b].Offset, &id, sizeof id);
            }
            FInsert->execute(FSt, transaction.Handle(), FMeta, FMeta ? ARow : nullptr, nullptr, nullptr);
        } catch (const Firebird::FbException& error) {
            FSt->clearException();
            return FbClient::StatusText(error.getStatus());
        }
        return {};
    }

private:
    ThrowStatusWrapper* FSt;
    TFbDatabase& FDataBase;
    IStatement* FInsert;
    IMessageMetadata* FMeta;
    std::vector<TBlobColumn> FBlobs;
};

// Reads the rows of an open cursor in a thread of its own and puts them, with their blobs' contents,
// into the queue, so that the backup is read while the target is written. The queue is closed when the
// rows are through or cannot be read further; the failure is kept for ReadError.
class TBackupReader {
public:
    TBackupReader(TFbDatabase& ADataBase, Firebird::IResultSet* ACursor, IMessageMetadata* AMeta,
                  TBlockQueue& AQueue)
        : FDataBase(ADataBase), FCursor(ACursor), FMeta(AMeta), FQueue(AQueue), FThread([this] { Run(); }) {}
    // Should the rows not all be taken, the reader stops at its next block.
    ~TBackupReader() {
        FQueue.Abandon();
        FThread.join();
    }
    TBackupReader(const TBackupReader&) = delete;
    TBackupReader& operator=(const TBackupReader&) = delete;

    // Only after the queue was closed.
    const QString& ReadError() const { return FReadError; }

private:
    void Run() {
        ThrowStatusWrapper status(FbClient::Master()->getStatus());
        ThrowStatusWrapper* st = &status;
        try {
            const unsigned rowLength = FMeta->getMessageLength(st);
            const std::vector<TBlobColumn> blobs = BlobColumns(st, FMeta);
            TRowBlock block;
            for (;;) {
                block.Messages.resize(size_t(block.RowCount + 1) * rowLength);
                unsigned char* row = &block.Messages[size_t(block.RowCount) * rowLength];
                if (FCursor->fetchNext(st, row) != Firebird::IStatus::RESULT_OK) break;
                ReadBlobs(st, row, blobs, block);
                if (++block.RowCount == BlockRows || block.BlobBytes >= BlockBlobBytes) {
                    if (!FQueue.Put(std::move(block))) break;
                    block = {};
                }
            }
            block.Messages.resize(size_t(block.RowCount) * rowLength);
            if (block.RowCount > 0) FQueue.Put(std::move(block));
            FCursor->close(st);
        } catch (const Firebird::FbException& error) {
            FReadError = FbClient::StatusText(error.getStatus());
            FCursor->release();
        }
        status.dispose();
        FQueue.Close();
    }

    // Adds the contents of the row's blobs to the block.
    void ReadBlobs(ThrowStatusWrapper* st, const unsigned char* ARow, const std::vector<TBlobColumn>& ABlobs,
                   TRowBlock& ABlock) {
        for (const TBlobColumn& blob : ABlobs) {
            QByteArray bytes;
            if (!IsNull(ARow, blob.NullOffset)) {
                ISC_QUAD id;
                std::memcpy(&id, ARow + blob.Offset, sizeof id);
                bytes = ReadBlob(st, FDataBase, *FDataBase.DefaultTransaction, id);
            }
            ABlock.BlobBytes += bytes.size();
            ABlock.Blobs.push_back(std::move(bytes));
        }
    }

    TFbDatabase& FDataBase;
    Firebird::IResultSet* FCursor;
    IMessageMetadata* FMeta;
    TBlockQueue& FQueue;
    QString FReadError;
    std::thread FThread;
};

// While it lives, the indexes of a table that no constraint needs are switched off, so that rows go in
// without updating them one by one; switching them on again builds each in one pass.
class TDeferredIndexes {
public:
    TDeferredIndexes(TFbDatabase& ADataBase, const QString& ATableName, QStringList& AErrors)
        : FDataBase(ADataBase), FErrors(AErrors) {
        try {
            FIndexes = SelectFirstColumn(
                ADataBase,
                u"select trim(i.rdb$index_name) from rdb$indices i "
                "where i.rdb$relation_name = :ATable and coalesce(i.rdb$index_inactive, 0) = 0 "
                "and coalesce(i.rdb$system_flag, 0) = 0 and not exists (select 1 from "
                "rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name)"_s,
                {ATableName});
            for (const QString& index : FIndexes)
                ExecuteAndCommit(ADataBase, u"alter index %1 inactive"_s.arg(Quoted(index)));
        } catch (const TFbError&) {
            // The rows then go in with the indexes that are still on.
        }
    }
    ~TDeferredIndexes() {
        for (const QString& index : FIndexes) {
            try {
                ExecuteAndCommit(FDataBase, u"alter index %1 active"_s.arg(Quoted(index)));
            } catch (const TFbError& error) {
                FErrors << error.Message();
            }
        }
    }
    TDeferredIndexes(const TDeferredIndexes&) = delete;
    TDeferredIndexes& operator=(const TDeferredIndexes&) = delete;

private:
    TFbDatabase& FDataBase;
    QStringList& FErrors;
    QStringList FIndexes;
};

// While it lives, the primary and unique keys of a table that no foreign key refers to are dropped, so that
// rows go in without their index being updated row by row; putting a key back builds its index in one
// pass, under the names the key and its index had.
class TDeferredKeys {
public:
    TDeferredKeys(TFbDatabase& ADataBase, const QString& ATableName, QStringList& AErrors)
        : FDataBase(ADataBase), FTable(Quoted(ATableName)), FErrors(AErrors) {
        try {
            for (const QString& key : SelectFirstColumn(ADataBase, KeysSql, {ATableName})) {
                const QStringList parts = key.split(Separator);
                FKeys.push_back({parts[0], parts[1], parts[2], parts[3] == u"1"_s,
                                 SelectFirstColumn(ADataBase, ColumnsSql, {parts[2]})});
            }
        } catch (const TFbError&) {
            // The rows then go in with the keys in place.
            FKeys.clear();
        }
        std::erase_if(FKeys, [this](const TKey& AKey) {
            return !Execute(u"alter table %1 drop constraint %2"_s.arg(FTable, Quoted(AKey.Name)));
        });
    }
    // A key that still cannot be put back is reported.
    ~TDeferredKeys() {
        for (const TKey& key : FKeys) {
            try {
                ExecuteAndCommit(FDataBase, AddSql(key));
            } catch (const TFbError& error) {
                FErrors << error.Message();
            }
        }
    }
    TDeferredKeys(const TDeferredKeys&) = delete;
    TDeferredKeys& operator=(const TDeferredKeys&) = delete;

    // False when the rows break a key (two rows with one key value), which then stays dropped.
    bool PutBack() {
        std::erase_if(FKeys, [this](const TKey& AKey) { return Execute(AddSql(AKey)); });
        return FKeys.empty();
    }

private:
    struct TKey {
        QString Name;
        QString Type;  // "PRIMARY KEY" or "UNIQUE"
        QString Index;
        bool Descending;
        QStringList Columns;
    };

    static constexpr QChar Separator = u'\x1f';
    static inline const QString KeysSql =
        u"select trim(c.rdb$constraint_name) || ascii_char(31) || trim(c.rdb$constraint_type) || "
        "ascii_char(31) || trim(c.rdb$index_name) || ascii_char(31) || coalesce(i.rdb$index_type, 0) "
        "from rdb$relation_constraints c join rdb$indices i on i.rdb$index_name = c.rdb$index_name "
        "where c.rdb$relation_name = :ATable and c.rdb$constraint_type in ('PRIMARY KEY', 'UNIQUE') "
        "and not exists (select 1 from rdb$ref_constraints r where r.rdb$const_name_uq = c.rdb$constraint_name)"_s;
    static inline const QString ColumnsSql =
        u"select trim(rdb$field_name) from rdb$index_segments where rdb$index_name = :AIndex "
        "order by rdb$field_position"_s;

    QString AddSql(const TKey& AKey) const {
        QStringList columns;
        for (const QString& column : AKey.Columns) columns << Quoted(column);
        return u"alter table %1 add constraint %2 %3 (%4) using %5 index %6"_s.arg(
            FTable, Quoted(AKey.Name), AKey.Type, columns.join(u", "_s),
            AKey.Descending ? u"desc"_s : u"asc"_s, Quoted(AKey.Index));
    }
    bool Execute(const QString& ASql) {
        try {
            ExecuteAndCommit(FDataBase, ASql);
            return true;
        } catch (const TFbError&) {
            return false;
        }
    }

    TFbDatabase& FDataBase;
    QString FTable;
    QStringList& FErrors;
    std::vector<TKey> FKeys;
};

}  // namespace

TFirebirdRestore::TFirebirdRestore(const QString& AMainFdbPath, const QString& ABakFilePath)
    : FMainDataBase(TxFirebird::CreateIBDatabaseWithTrans(AMainFdbPath)),
      FBakDataBase(TxFirebird::CreateIBDatabaseWithTrans(ABakFilePath)) {
    // A table that fails is not undone as a whole, so the target's transaction keeps no undo log of its
    // rows: each failed row is undone by its own statement all the same.
    FMainDataBase->DefaultTransaction->Params = {u"concurrency"_s, u"write"_s, u"wait"_s, u"no_auto_undo"_s};
}

TFirebirdRestore::~TFirebirdRestore() {
    CloseDatabases();
}

void TFirebirdRestore::CloseDatabases() {
    TxFirebird::FreeIBDatabaseWithTrans(FBakDataBase);
    if (!FMainDataBase) return;
    const QString target = FMainDataBase->DatabaseName;
    const bool wasOpen = FMainDataBase->Connected();
    TxFirebird::FreeIBDatabaseWithTrans(FMainDataBase);
    if (wasOpen && FTargetForcedWrites) SetForcedWrites(target, true);
}

// The target is a scratch file until the restore is done: its pages need not wait for the disk one by
// one. Its own setting comes back when it is let go, before anybody copies it.
bool TFirebirdRestore::OpenDatabase() {
    try {
        FMainDataBase->Open();
        FTargetForcedWrites = FMainDataBase->ForcedWrites();
        if (FTargetForcedWrites) {
            FMainDataBase->Close();
            FMainDataBase->Params << u"force_write=0"_s;
            FMainDataBase->Open();
        }
        FBakDataBase->Open();
    } catch (const TFbError& error) {
        FFailureReason = error.Message();
        return false;
    }
    return true;
}

void TFirebirdRestore::SetForcedWrites(const QString& AFdbFilePath, bool AOn) {
    auto database = TxFirebird::CreateIBDatabaseWithTrans(AFdbFilePath);
    database->Params << u"force_write=%1"_s.arg(AOn ? 1 : 0);
    try {
        database->Open();
    } catch (const TFbError& error) {
        FErrorList << error.Message();
    }
    TxFirebird::FreeIBDatabaseWithTrans(database);
}

bool TFirebirdRestore::CopyRecords_AllTables() {
    QStringList targetTables, backupTables;
    try {
        targetTables = UserTableNames(*FMainDataBase);
        backupTables = UserTableNames(*FBakDataBase);
    } catch (const TFbError& error) {
        return Fail(QString(), error.Message());
    }
    for (const QString& table : targetTables) {
        if (!backupTables.contains(table, Qt::CaseInsensitive)) EmptyTable(table);
    }
    for (const QString& table : backupTables) {
        if (!targetTables.contains(table, Qt::CaseInsensitive)) continue;
        Report({Format(u"正在恢复%s...  "_s, {table}), 0, 0});
        const TDeferredIndexes deferred(*FMainDataBase, table, FErrorList);
        int rows = 0;
        try {
            rows = CountRecords(*FBakDataBase, Quoted(table));
        } catch (const TFbError& error) {
            return Fail(table, error.Message());
        }
        if (!(rows < DeferKeysFromRows ? CopyRecords_SingleTable(table) : CopyRecords_KeysDeferred(table)))
            return false;
    }
    return true;
}

bool TFirebirdRestore::Fail(const QString& ATableName, const QString& AReason) {
    FFailedTable = ATableName;
    FFailureReason = AReason;
    return false;
}

// A table the backup was made without (one added by a later version of the program) keeps no row of the
// database before: what it held would not match the rows restored.
void TFirebirdRestore::EmptyTable(const QString& ATableName) {
    try {
        ExecuteAndCommit(*FMainDataBase, u"delete from "_s + Quoted(ATableName));
    } catch (const TFbError& error) {
        FErrorList << Format(u"恢复 %s 时出现异常，%s"_s, {ATableName, error.Message()});
    }
}

bool TFirebirdRestore::CopyRecords_KeysDeferred(const QString& ATableName) {
    TDeferredKeys keys(*FMainDataBase, ATableName, FErrorList);
    const qsizetype errorsBefore = FErrorList.size();
    if (!CopyRecords_SingleTable(ATableName)) return false;
    if (keys.PutBack()) return true;
    // Rows of the backup break a key. Copied again with the keys in place, each such row is refused on its
    // own, as the other faulty rows are.
    FErrorList.resize(errorsBefore);
    try {
        ExecuteAndCommit(*FMainDataBase, u"delete from "_s + Quoted(ATableName));
    } catch (const TFbError&) {
        // The keys then stay off and are reported.
    }
    keys.PutBack();
    return CopyRecords_SingleTable(ATableName);
}

void TFirebirdRestore::Report(const TRestoreProgress& AProgress) {
    if (OnProgress) OnProgress(AProgress);
}

bool TFirebirdRestore::CopyRecords_SingleTable(const QString& ATableName) {
    ThrowStatusWrapper status(FbClient::Master()->getStatus());
    struct Disposer {
        ThrowStatusWrapper& S;
        ~Disposer() { S.dispose(); }
    } disposer{status};
    ThrowStatusWrapper* st = &status;
    std::unique_ptr<TPrepared> select, insert;
    Firebird::IResultSet* cursor = nullptr;
    int total = 0;
    try {
        TFbTransaction& target = StartedTransaction(*FMainDataBase);
        TFbTransaction& backup = StartedTransaction(*FBakDataBase);
        const QString table = Quoted(ATableName);
        const TTablePlan plan = PlanTable(
            ATableName,
            Columns(st, TPrepared(st, *FMainDataBase, target, u"select * from "_s + table).Output()),
            Columns(st, TPrepared(st, *FBakDataBase, backup, u"select * from "_s + table).Output()));
        total = CountRecords(*FBakDataBase, table);
        target.ExecuteImmediate(u"delete from "_s + table);
        select = std::make_unique<TPrepared>(st, *FBakDataBase, backup, plan.SelectSql);
        insert = std::make_unique<TPrepared>(st, *FMainDataBase, target, plan.InsertSql);
        cursor = select->Statement()->openCursor(st, backup.Handle(), nullptr, nullptr, select->Output(), 0);
    } catch (const Firebird::FbException& error) {
        return Fail(ATableName, FbClient::StatusText(error.getStatus()));
    } catch (const TFbError& error) {
        return Fail(ATableName, error.Message());
    }
    IMessageMetadata* meta = select->Output();
    const unsigned rowLength = meta->getMessageLength(st);
    // The values travel as the backup describes them; the insert has no parameter when no column is shared.
    IMessageMetadata* values = insert->Statement()->getInputMetadata(st);
    TRowWriter writer(st, *FMainDataBase, insert->Statement(), meta, values->getCount(st) > 0);
    values->release();
    const auto recordError = [&](const QString& AMessage) {
        FErrorList << Format(u"恢复 %s 时出现异常，%s"_s, {ATableName, AMessage});
    };
    TBlockQueue queue;
    const TBackupReader reader(*FBakDataBase, cursor, meta, queue);
    int done = 0;
    quint32 reportedAt = TClock::GetTickCount();
    TRowBlock block;
    while (queue.Take(block)) {
        for (int row = 0; row < block.RowCount; ++row) {
            ++done;
            const QString failure = writer.Store(&block.Messages[size_t(row) * rowLength],
                                                 block.Blobs.data() + row * writer.BlobCount());
            if (!failure.isEmpty()) recordError(failure);
            if (done == 1 || done == total || TClock::GetTickCount() - reportedAt >= ProgressIntervalMs) {
                reportedAt = TClock::GetTickCount();
                Report({Format(u"正在恢复%s...  (%d/%d)"_s, {ATableName, done, total}), done, total});
            }
        }
    }
    // The queue is closed only when the reader is through.
    if (!reader.ReadError().isEmpty()) return Fail(ATableName, reader.ReadError());
    try {
        FMainDataBase->DefaultTransaction->Commit();
    } catch (const TFbError& error) {
        return Fail(ATableName, error.Message());
    }
    return true;
}
