/*
 * Keeps rows in memory with a cursor, edit states and field objects, for loaders that fill it and
 * callers that walk and edit it. Fields either come from a shared layout, made only when first
 * needed, or are added one at a time. Each record holds current and old values padded to the field
 * count at load. Navigation, editing and appending move between the inactive, browse, edit and
 * insert states. Leaving an edited row posts it through DoPost, and a refusal keeps the row in
 * edit. A calculation callback fills calculated fields row by row by moving the cursor for a
 * moment and putting it back.
 */
#include "data/dataset/dataset.h"

#include <algorithm>

TDataSet::TDataSet(QObject* AParent) : QObject(AParent) {}

TDataSet::~TDataSet() = default;

TField* TDataSet::AddField(const QString& AFieldName, TFieldType ADataType, int ASize,
                           TFieldKind AFieldKind) {
    // Layout fields are made first so the new field is numbered after them; FLayoutFindsFields is
    // cleared because the fields no longer match the layout.
    CreateLayoutFields();
    FLayoutFindsFields = false;
    const int fieldNo = int(FOwnedFields.size());
    FOwnedFields.push_back(std::make_unique<TField>(this, fieldNo, AFieldName, ADataType, ASize, AFieldKind));
    TField* field = FOwnedFields.back().get();
    FFields << field;
    // Existing rows are widened with NULL so each record keeps one value per field.
    for (TRecord& record : FRecords) {
        record.Values << QVariant();
        record.OldValues << QVariant();
    }
    // A new calculated field is filled at once for every row.
    if (AFieldKind == TFieldKind::fkCalculated) RecalculateAll();
    return field;
}

void TDataSet::SetFieldLayout(std::shared_ptr<const TFieldLayout> ALayout) {
    // Only a dataset without fields can take a layout; its fields are made on first use.
    Q_ASSERT_X(FieldCount() == 0, "TDataSet::SetFieldLayout", "the dataset has fields");
    FLayout = std::move(ALayout);
    FLayoutFindsFields = true;
}

void TDataSet::CreateLayoutFields() const {
    // Does nothing without a layout or once any field exists, so layout fields are made at most
    // once.
    if (!FLayout || !FOwnedFields.empty()) return;
    // The fields belong to this dataset, which they may change; only their making is deferred.
    auto* owner = const_cast<TDataSet*>(this);
    for (const TFieldLayout::TFieldDef& def : FLayout->Fields()) {
        FOwnedFields.push_back(std::make_unique<TField>(owner, int(FOwnedFields.size()), def.Name,
                                                        def.DataType, def.Size, TFieldKind::fkData));
        FFields << FOwnedFields.back().get();
    }
}

const QList<TField*>& TDataSet::Fields() const {
    CreateLayoutFields();
    return FFields;
}

int TDataSet::FieldCount() const {
    // Counts layout fields without making them: a 5-field layout reports 5 while FOwnedFields is
    // still empty.
    return FOwnedFields.empty() && FLayout ? FLayout->Count() : int(FOwnedFields.size());
}

TField* TDataSet::FindField(const QString& AFieldName) const {
    for (TField* field : Fields()) {
        if (IsSameFieldName(field->FieldName(), AFieldName)) return field;
    }
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& AFieldName) const {
    if (TField* field = FindField(AFieldName)) return field;
    qWarning("The dataset has no field %s", qPrintable(AFieldName));
    // In a debug build the assert stops here; otherwise the caller gets one placeholder field
    // shared by every missing name.
    Q_ASSERT_X(false, "TDataSet::FieldByName", qPrintable(AFieldName));
    // Field number -1 is in no row: it reads as NULL and writes go nowhere.
    if (!FMissingField)
        FMissingField = std::make_unique<TField>(const_cast<TDataSet*>(this), -1, QString(),
                                                 TFieldType::ftUnknown, 0, TFieldKind::fkData);
    return FMissingField.get();
}

void TDataSet::MoveField(TField* AField, int ANewIndex) {
    const qsizetype from = FFields.indexOf(AField);
    if (from < 0) return;
    // The target is clamped: moving to 10 among 4 fields puts the field last, at index 3. Only the
    // order in Fields changes, while field numbers and row values stay.
    FFields.move(from, std::clamp<qsizetype>(ANewIndex, 0, FFields.size() - 1));
    FLayoutFindsFields = false;
    emit DataChanged();
}

bool TDataSet::Open() {
    // A dataset with an Opener reruns it instead of only switching to browse.
    if (Opener) return Opener(*this);
    if (!Active()) {
        FState = TDataSetState::dsBrowse;
        ResetCursor();
        emit DataChanged();
    }
    return true;
}

void TDataSet::Close() {
    // Rows go but fields and Opener stay, so a reload keeps the same field objects.
    FRecords.clear();
    FState = TDataSetState::dsInactive;
    FCurrent = -1;
    FEof = FBof = true;
    emit DataChanged();
}

void TDataSet::LoadRows(QList<QVariantList> ARows) {
    FRecords.clear();
    FRecords.reserve(size_t(ARows.size()));
    const qsizetype width = FieldCount();
    for (QVariantList& row : ARows) {
        // Resizing to the same size would still copy a row shared with the caller.
        if (row.size() != width) row.resize(width);
        // Each row starts as its own old values with status unmodified; short rows are padded with
        // NULL and long ones are cut.
        FRecords.push_back(TRecord{row, row, TUpdateStatus::usUnmodified});
    }
    FState = TDataSetState::dsBrowse;
    // Calculated values are filled before the cursor moves to the first row.
    RecalculateAll();
    ResetCursor();
    emit DataChanged();
}

void TDataSet::AppendRows(QList<QVariantList> ARows) {
    InsertRows(int(FRecords.size()), std::move(ARows));
}

void TDataSet::PrependRows(QList<QVariantList> ARows) {
    InsertRows(0, std::move(ARows));
}

void TDataSet::InsertRows(int AFirst, QList<QVariantList> ARows) {
    // Ignored while inactive or for no rows. Example: inserting 3 rows at 2 with the cursor on row
    // 5 moves it to row 8 and emits CurrentChanged.
    if (!Active() || ARows.isEmpty()) return;
    const int count = int(ARows.size());
    emit RowsAboutToBeInserted(AFirst, AFirst + count - 1);
    const qsizetype width = FieldCount();
    std::vector<TRecord> records;
    records.reserve(size_t(count));
    for (QVariantList& row : ARows) {
        if (row.size() != width) row.resize(width);
        records.push_back(TRecord{row, row, TUpdateStatus::usUnmodified});
    }
    FRecords.insert(FRecords.begin() + AFirst, std::make_move_iterator(records.begin()),
                    std::make_move_iterator(records.end()));
    const bool currentMoved = FCurrent >= AFirst;
    if (currentMoved) FCurrent += count;
    // Only the new rows are calculated.
    RecalculateRows(AFirst, AFirst + count);
    emit RowsInserted();
    if (currentMoved) emit CurrentChanged(FCurrent);
}

void TDataSet::SetOnCalcFields(std::function<void(TDataSet&)> AOnCalcFields) {
    FOnCalcFields = std::move(AOnCalcFields);
    if (FRecords.empty()) return;
    RecalculateAll();
    emit DataChanged();
}

void TDataSet::RecalculateAll() {
    RecalculateRows(0, int(FRecords.size()));
}

void TDataSet::RecalculateRows(int AFirstRow, int AEndRow) {
    if (!FOnCalcFields) return;
    // The callback works on the current row, so the cursor is moved to each row and then put back.
    const int saved = FCurrent;
    for (int row = AFirstRow; row < AEndRow; ++row) {
        FCurrent = row;
        CalculateCurrent();
    }
    FCurrent = saved;
}

void TDataSet::CalculateCurrent() {
    // FCalculating stops a callback that writes data fields from starting the calculation again.
    if (!FOnCalcFields || FCalculating || !CurrentRecord()) return;
    FCalculating = true;
    FOnCalcFields(*this);
    FCalculating = false;
}

void TDataSet::ResetCursor() {
    // Bof is set even with rows; Eof is set only when there are none.
    FCurrent = FRecords.empty() ? -1 : 0;
    FBof = true;
    FEof = FRecords.empty();
    emit CurrentChanged(FCurrent);
}

int TDataSet::RecordCount() const {
    return int(FRecords.size());
}

bool TDataSet::SetCurrent(int ARow) {
    // Leaving a row posts its edit; a refused post keeps the row current, so the edit is not lost.
    if ((FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) && !Post()) return false;
    FCurrent = ARow;
    emit CurrentChanged(FCurrent);
    return true;
}

void TDataSet::SetRecNo(int ARecNo) {
    // Out-of-range numbers are ignored and leave Bof and Eof as they were.
    if (ARecNo < 0 || ARecNo >= RecordCount()) return;
    FBof = FEof = false;
    SetCurrent(ARecNo);
}

void TDataSet::First() {
    FBof = true;
    FEof = FRecords.empty();
    SetCurrent(FRecords.empty() ? -1 : 0);
}

void TDataSet::Last() {
    FEof = true;
    FBof = FRecords.empty();
    // With no rows the cursor goes to -1.
    SetCurrent(RecordCount() - 1);
}

void TDataSet::Next() {
    FBof = false;
    // At the last row Next only sets Eof, and the cursor stays.
    if (FCurrent + 1 >= RecordCount()) {
        FEof = true;
        return;
    }
    if (!SetCurrent(FCurrent + 1)) FEof = true;  // a walk over the rows ends at a refused edit
}

void TDataSet::Prior() {
    FEof = false;
    if (FCurrent <= 0) {
        FBof = true;
        return;
    }
    SetCurrent(FCurrent - 1);
}

bool TDataSet::Locate(const QString& AFieldName, const QVariant& AValue, bool ACaseInsensitive) {
    const TField* field = FindField(AFieldName);
    if (!field) return false;
    // Values are compared as the text TField::ValueToString gives; the first match becomes current
    // through SetRecNo, which may post a pending edit.
    const QString wanted = TField::ValueToString(AValue);
    const Qt::CaseSensitivity cs = ACaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int row = 0; row < RecordCount(); ++row) {
        if (TField::ValueToString(RowValue(row, field->FieldNo())).compare(wanted, cs) == 0) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

QVariantList TDataSet::EmptyValues() const {
    QVariantList values;
    values.resize(FieldCount());
    return values;
}

void TDataSet::Edit() {
    if (FState != TDataSetState::dsBrowse || !CurrentRecord()) return;
    // Works only from browse with a current row; the copy is what Cancel restores.
    FEditBackup = CurrentRecord()->Values;
    FState = TDataSetState::dsEdit;
}

void TDataSet::Append() {
    if (FState == TDataSetState::dsInactive) return;
    // A pending edit is posted first, and a refused post stops the append.
    if (FState != TDataSetState::dsBrowse && !Post()) return;
    // New rows start with all values NULL and status usInserted.
    FRecords.push_back(TRecord{EmptyValues(), EmptyValues(), TUpdateStatus::usInserted});
    FCurrent = RecordCount() - 1;
    FBof = FEof = false;
    FState = TDataSetState::dsInsert;
    emit DataChanged();
    emit CurrentChanged(FCurrent);
}

bool TDataSet::Post() {
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert) return true;
    const bool inserted = FState == TDataSetState::dsInsert;
    TRecord* record = CurrentRecord();
    // Calculated fields are refreshed before DoPost sees the row.
    CalculateCurrent();
    // On refusal the state stays edit or insert, and the backup is kept.
    if (!DoPost(*record, inserted)) return false;
    FState = TDataSetState::dsBrowse;
    FEditBackup.clear();
    emit RowChanged(FCurrent);
    return true;
}

void TDataSet::Cancel() {
    if (FState == TDataSetState::dsEdit) {
        CurrentRecord()->Values = FEditBackup;
        FState = TDataSetState::dsBrowse;
        emit RowChanged(FCurrent);
    } else if (FState == TDataSetState::dsInsert) {
        // An unposted insert is removed, and the cursor clamps to the new last row.
        FRecords.erase(FRecords.begin() + FCurrent);
        FState = TDataSetState::dsBrowse;
        FCurrent = qMin(FCurrent, RecordCount() - 1);
        FEof = FRecords.empty();
        emit DataChanged();
        emit CurrentChanged(FCurrent);
    }
    FEditBackup.clear();
}

bool TDataSet::Delete() {
    if (FState == TDataSetState::dsInsert) {
        // An unposted row is only cancelled, without calling DoDelete.
        Cancel();
        return true;
    }
    // A pending edit is undone before the row goes.
    if (FState == TDataSetState::dsEdit) Cancel();
    TRecord* record = CurrentRecord();
    if (!record || !DoDelete(*record)) return false;
    FRecords.erase(FRecords.begin() + FCurrent);
    FCurrent = qMin(FCurrent, RecordCount() - 1);
    FEof = FRecords.empty();
    emit DataChanged();
    emit CurrentChanged(FCurrent);
    return true;
}

bool TDataSet::DoPost(TRecord& ARecord, bool AInserted) {
    // Inserted and already modified rows keep their status; only unmodified rows become modified.
    if (!AInserted && ARecord.Status == TUpdateStatus::usUnmodified)
        ARecord.Status = TUpdateStatus::usModified;
    return true;
}

bool TDataSet::DoDelete(TRecord&) {
    return true;
}

QVariant TDataSet::RowValue(int ARow, int AFieldNo) const {
    if (ARow < 0 || ARow >= RecordCount()) return {};
    // value() gives NULL for a field number outside the row, such as the missing field's -1.
    return FRecords[size_t(ARow)].Values.value(AFieldNo);
}

QVariantList TDataSet::RowValues(int ARow) const {
    if (ARow < 0 || ARow >= RecordCount()) return {};
    return FRecords[size_t(ARow)].Values;
}

QList<QVariantList> TDataSet::AllRowValues() const {
    QList<QVariantList> rows;
    rows.reserve(RecordCount());
    for (int row = 0; row < RecordCount(); ++row) {
        QVariantList values;
        values.reserve(FieldCount());
        // Each row gets FieldCount entries, with NULL where a row is shorter.
        for (int fieldNo = 0; fieldNo < FieldCount(); ++fieldNo) values << RowValue(row, fieldNo);
        rows << values;
    }
    return rows;
}

TUpdateStatus TDataSet::RowStatus(int ARow) const {
    return ARow >= 0 && ARow < RecordCount() ? FRecords[size_t(ARow)].Status : TUpdateStatus::usUnmodified;
}

TDataSet::TRecord* TDataSet::CurrentRecord() {
    return FCurrent >= 0 && FCurrent < RecordCount() ? &FRecords[size_t(FCurrent)] : nullptr;
}

const TDataSet::TRecord* TDataSet::CurrentRecord() const {
    return FCurrent >= 0 && FCurrent < RecordCount() ? &FRecords[size_t(FCurrent)] : nullptr;
}

QVariant TDataSet::CurrentValue(int AFieldNo) const {
    const TRecord* record = CurrentRecord();
    return record ? record->Values.value(AFieldNo) : QVariant();
}

void TDataSet::SetCurrentValue(int AFieldNo, const QVariant& AValue) {
    TRecord* record = CurrentRecord();
    // Writes outside the row, including to the missing field's -1, are ignored.
    if (!record || AFieldNo < 0 || AFieldNo >= record->Values.size()) return;
    const bool calculated = IsCalculated(AFieldNo);
    // Data fields change only while editing; calculated ones are filled by the calculation at any time.
    if (!calculated && FState == TDataSetState::dsBrowse) Edit();
    record->Values[AFieldNo] = AValue;
    // A data change recalculates the row at once; a write from the calculation itself does not
    // start it again.
    if (!calculated) CalculateCurrent();
    emit RowChanged(FCurrent);
}

bool TDataSet::IsCalculated(int AFieldNo) const {
    // Adding a calculated field makes every field, so a field not made yet is a data field.
    return size_t(AFieldNo) < FOwnedFields.size() &&
           FOwnedFields[size_t(AFieldNo)]->FieldKind() == TFieldKind::fkCalculated;
}
