#include "data/firebird/firebirdrestore.h"

#include <firebird/Interface.h>

#include <vector>

#include "core/ansi.h"
#include "core/clock.h"
#include "core/format.h"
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
};

QList<TColumn> Columns(ThrowStatusWrapper* st, IMessageMetadata* AMeta) {
    QList<TColumn> columns;
    for (unsigned i = 0; i < AMeta->getCount(st); ++i)
        columns << TColumn{QString::fromLatin1(AMeta->getField(st, i)), AMeta->getType(st, i) & ~1u};
    return columns;
}

// What a column the backup does not have is given.
QString MissingValue(unsigned AType) {
    switch (AType) {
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
            values << MissingValue(column.Type);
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

void CopyBlob(ThrowStatusWrapper* st, TFbDatabase& AFrom, TFbTransaction& AFromTransaction, TFbDatabase& ATo,
              TFbTransaction& AToTransaction, ISC_QUAD& AId) {
    TBlobHandle source(AFrom.Attachment()->openBlob(st, AFromTransaction.Handle(), &AId, 0, nullptr));
    ISC_QUAD newId;
    TBlobHandle target(ATo.Attachment()->createBlob(st, AToTransaction.Handle(), &newId, 0, nullptr));
    std::vector<char> segment(BlobSegment);
    unsigned length = 0;
    for (;;) {
        const int result = source->getSegment(st, BlobSegment, segment.data(), &length);
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT) break;
        target->putSegment(st, length, segment.data());
    }
    source.Close(st);
    target.Close(st);
    AId = newId;
}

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
    } catch (const TFbError&) {
        return false;
    }
    return FMainDataBase->Connected() && FBakDataBase->Connected();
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
    const QStringList targetTables = UserTableNames(*FMainDataBase);
    for (const QString& table : UserTableNames(*FBakDataBase)) {
        if (!targetTables.contains(table, Qt::CaseInsensitive)) continue;
        Report({Format(u"正在恢复%s...  "_s, {table}), 0, 0});
        const TDeferredIndexes deferred(*FMainDataBase, table, FErrorList);
        CopyRecords_SingleTable(table);
    }
    return true;
}

void TFirebirdRestore::Report(const TRestoreProgress& AProgress) {
    if (OnProgress) OnProgress(AProgress);
}

void TFirebirdRestore::CopyRecords_SingleTable(const QString& ATableName) {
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
    } catch (const Firebird::FbException&) {
        return;
    } catch (const TFbError&) {
        return;
    }
    TFbTransaction& target = *FMainDataBase->DefaultTransaction;
    TFbTransaction& backup = *FBakDataBase->DefaultTransaction;
    IMessageMetadata* meta = select->Output();
    std::vector<unsigned char> row(meta->getMessageLength(st));
    // The values travel as the backup describes them; the insert has no parameter when no column is shared.
    IMessageMetadata* values = insert->Statement()->getInputMetadata(st);
    const bool sharesColumns = values->getCount(st) > 0;
    values->release();
    std::vector<unsigned> blobOffsets, blobNullOffsets;
    for (unsigned i = 0; i < meta->getCount(st); ++i) {
        if ((meta->getType(st, i) & ~1u) != SQL_BLOB) continue;
        blobOffsets.push_back(meta->getOffset(st, i));
        blobNullOffsets.push_back(meta->getNullOffset(st, i));
    }
    int done = 0;
    quint32 reportedAt = TClock::GetTickCount();
    const auto recordError = [&](const QString& AMessage) {
        FErrorList << Format(u"恢复 %s 时出现异常，%s"_s, {ATableName, AMessage});
    };
    try {
        while (cursor->fetchNext(st, row.data()) == Firebird::IStatus::RESULT_OK) {
            ++done;
            try {
                for (size_t b = 0; b < blobOffsets.size(); ++b) {
                    if (*reinterpret_cast<short*>(&row[blobNullOffsets[b]])) continue;
                    CopyBlob(st, *FBakDataBase, backup, *FMainDataBase, target,
                             *reinterpret_cast<ISC_QUAD*>(&row[blobOffsets[b]]));
                }
                insert->Statement()->execute(st, target.Handle(), sharesColumns ? meta : nullptr,
                                             sharesColumns ? row.data() : nullptr, nullptr, nullptr);
            } catch (const Firebird::FbException& error) {
                recordError(FbClient::StatusText(error.getStatus()));
                status.clearException();
            }
            if (done == 1 || done == total || TClock::GetTickCount() - reportedAt >= ProgressIntervalMs) {
                reportedAt = TClock::GetTickCount();
                Report({Format(u"正在恢复%s...  (%d/%d)"_s, {ATableName, done, total}), done, total});
            }
        }
        cursor->close(st);
        cursor = nullptr;
    } catch (const Firebird::FbException& error) {
        // A backup unreadable from some row on keeps the rows stored before it.
        recordError(FbClient::StatusText(error.getStatus()));
        cursor->release();
    }
    try {
        target.Commit();
    } catch (const TFbError& error) {
        recordError(error.Message());
    }
}
