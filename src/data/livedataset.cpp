/*
 * Writes each posted or deleted row through its insert, modify or delete statement. With
 * CachedUpdates it instead keeps the change in the row's status, plus a list of deleted rows,
 * until ApplyUpdates writes them. Placeholders are filled from the row by field name, OLD_ names
 * from its old values. After a direct write the row is re-read and its old values catch up. With
 * cached updates that happens only in CommitUpdates, while CancelUpdates returns every row to its
 * old values.
 */
#include "data/livedataset.h"

#include "data/anydb.h"

using namespace Qt::StringLiterals;

TLiveDataSet::TLiveDataSet(QObject* AParent) : TDataSet(AParent) {}

QVariant TLiveDataSet::ValueOf(const TRecord& ARecord, const QString& AName) const {
    // ":OLD_Price" reads the old value of field Price; a name matching no field gives a null
    // value.
    const bool old = AName.startsWith(u"OLD_"_s, Qt::CaseInsensitive);
    const TField* field = FindField(old ? AName.mid(4) : AName);
    if (!field) return {};
    return (old ? ARecord.OldValues : ARecord.Values).value(field->FieldNo());
}

bool TLiveDataSet::WriteRecord(TRecord& ARecord, TUpdateStatus AStatus) {
    // Any other status, that is deletion, uses DeleteSQL.
    const QString& sql = AStatus == TUpdateStatus::usInserted   ? InsertSQL
                         : AStatus == TUpdateStatus::usModified ? ModifySQL
                                                                : DeleteSQL;
    if (!FDatabase || sql.isEmpty()) return false;
    // Succeeds only when the statement affected at least one row, so a statement that matches no
    // row counts as a failure.
    return FDatabase->ExecuteWithValues(sql, [&](const QString& name) { return ValueOf(ARecord, name); }) > 0;
}

void TLiveDataSet::RefreshRecord(TRecord& ARecord) {
    if (RefreshSQL.isEmpty() || !FDatabase) return;
    const auto fresh =
        FDatabase->OpenWithValues(RefreshSQL, [&](const QString& name) { return ValueOf(ARecord, name); });
    // The re-read takes effect only when exactly one row comes back; otherwise the row keeps the
    // values it was written with.
    if (!fresh || fresh->RecordCount() != 1) return;
    for (const TField* field : Fields()) {
        // Only data fields come from the database.
        if (field->FieldKind() != TFieldKind::fkData) continue;
        if (const TField* source = fresh->FindField(field->FieldName()))
            ARecord.Values[field->FieldNo()] = fresh->RowValue(0, source->FieldNo());
    }
}

bool TLiveDataSet::DoPost(TRecord& ARecord, bool AInserted) {
    // A row still waiting to be inserted stays an insert when edited again, so InsertSQL is the
    // statement that runs for it.
    const TUpdateStatus status = AInserted || ARecord.Status == TUpdateStatus::usInserted
                                     ? TUpdateStatus::usInserted
                                     : TUpdateStatus::usModified;
    if (CachedUpdates) {
        ARecord.Status = status;
        return true;
    }
    if (!WriteRecord(ARecord, status)) return false;
    RefreshRecord(ARecord);
    // Once the write is done, OLD_ placeholders refer to the values now stored.
    ARecord.OldValues = ARecord.Values;
    ARecord.Status = TUpdateStatus::usUnmodified;
    return true;
}

bool TLiveDataSet::DoDelete(TRecord& ARecord) {
    if (CachedUpdates) {
        // A row that never reached the database leaves no trace.
        if (ARecord.Status != TUpdateStatus::usInserted) {
            // The copy, marked deleted, is what ApplyUpdates writes.
            FDeleted.push_back(ARecord);
            FDeleted.back().Status = TUpdateStatus::usDeleted;
        }
        return true;
    }
    return WriteRecord(ARecord, TUpdateStatus::usDeleted);
}

bool TLiveDataSet::UpdatesPending() const {
    if (!FDeleted.empty()) return true;
    for (int row = 0; row < RecordCount(); ++row) {
        if (RowStatus(row) != TUpdateStatus::usUnmodified) return true;
    }
    return false;
}

bool TLiveDataSet::ApplyUpdates() {
    // A row still being edited is posted first so that it is applied too.
    if (!Post()) return false;
    for (TRecord& record : FDeleted) {
        if (!WriteRecord(record, TUpdateStatus::usDeleted)) return false;
    }
    for (TRecord& record : Records()) {
        // The statuses are left as they are, so a failed apply can run again after the caller
        // rolls back.
        if (record.Status != TUpdateStatus::usUnmodified && !WriteRecord(record, record.Status)) return false;
    }
    return true;
}

void TLiveDataSet::CommitUpdates() {
    FDeleted.clear();
    for (TRecord& record : Records()) {
        record.OldValues = record.Values;
        record.Status = TUpdateStatus::usUnmodified;
    }
}

void TLiveDataSet::CancelUpdates() {
    Cancel();
    auto& records = Records();
    // Rows inserted since the last commit disappear.
    std::erase_if(records, [](const TRecord& r) { return r.Status == TUpdateStatus::usInserted; });
    for (TRecord& record : records) {
        record.Values = record.OldValues;
        record.Status = TUpdateStatus::usUnmodified;
    }
    for (TRecord& record : FDeleted) {
        record.Values = record.OldValues;
        record.Status = TUpdateStatus::usUnmodified;
        // Deleted rows come back at the end, not at their former places.
        records.push_back(record);
    }
    FDeleted.clear();
    RecalculateAll();
    ResetCursor();
    emit DataChanged();
}
