#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "data/dataset/field.h"
#include "data/dataset/fieldlayout.h"

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// Rows held in memory with a current row, as the session's selects return them. Fields come in display
// order (caption tables reorder them); values sit in each row by FieldNo. Rows can be edited in memory;
// TLiveDataSet adds writing the edits back to the database.
class TDataSet : public QObject, public TFieldOwner {
    Q_OBJECT
public:
    explicit TDataSet(QObject* AParent = nullptr);
    ~TDataSet() override;

    // Structure. Data fields are added before rows are loaded; calculated fields at any time.
    TField* AddField(const QString& AFieldName, TFieldType ADataType, int ASize = 0,
                     TFieldKind AFieldKind = TFieldKind::fkData);
    // The data fields of a statement's shared layout, on a dataset without fields. Their TField objects
    // are made on first use: a dataset only read into records (by FieldNo) never needs them.
    void SetFieldLayout(std::shared_ptr<const TFieldLayout> ALayout);
    // That layout while looking a name up in it finds what FindField finds; nullptr once a field was added
    // or moved.
    const TFieldLayout* FieldLayout() const { return FLayoutFindsFields ? FLayout.get() : nullptr; }
    const QList<TField*>& Fields() const;
    int FieldCount() const;
    // Case-insensitive; nullptr when absent.
    TField* FindField(const QString& AFieldName) const;
    // As FindField, but a missing field is a programming error: a debug build stops on it; a release build
    // warns and hands out a stand-in that reads as NULL and keeps no value, so the till never crashes on it.
    TField* FieldByName(const QString& AFieldName) const;
    void MoveField(TField* AField, int ANewIndex) override;
    int FieldIndex(const TField* AField) const override { return int(FFields.indexOf(AField)); }

    // Fills values of calculated fields for the current row. Every row is calculated at once, so rows
    // already loaded get their values whether the calculation comes before or after them.
    void SetOnCalcFields(std::function<void(TDataSet&)> AOnCalcFields);
    // How Open fetches the rows again (set by whoever created the dataset); without it Open keeps the rows.
    std::function<bool(TDataSet&)> Opener;

    bool Active() const { return FState != TDataSetState::dsInactive; }
    TDataSetState State() const { return FState; }
    bool Open();
    void Close();
    // Replaces all rows and activates the dataset on the first one.
    void LoadRows(QList<QVariantList> ARows);
    // Adds rows after the last one of an active dataset; the current row stays.
    void AppendRows(QList<QVariantList> ARows);
    // Adds rows before the first one of an active dataset; the current row stays on the same record.
    void PrependRows(QList<QVariantList> ARows);

    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // 0-based index of the current row among the visible rows; -1 when there is none.
    int RecNo() const { return FCurrent; }
    void SetRecNo(int ARecNo);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool Locate(const QString& AFieldName, const QVariant& AValue, bool ACaseInsensitive = true);

    // Editing of the current row.
    void Edit();
    void Append();
    bool Post();
    void Cancel();
    bool Delete();

    // A value of any visible row, for views; AFieldNo as TField::FieldNo.
    QVariant RowValue(int ARow, int AFieldNo) const;
    // Every value of a visible row, as LoadRows takes them.
    QVariantList RowValues(int ARow) const;
    // The values of every visible row, one per field, as LoadRows takes them: to hand rows read into one
    // dataset on to another.
    QList<QVariantList> AllRowValues() const;
    TUpdateStatus RowStatus(int ARow) const;

    // Used by TField.
    QVariant CurrentValue(int AFieldNo) const override;
    void SetCurrentValue(int AFieldNo, const QVariant& AValue) override;

signals:
    // The rows or the structure changed as a whole (open, close, load, reorder of fields).
    void DataChanged();
    void RowChanged(int ARow);
    // Around AppendRows and PrependRows: rows AFirst to ALast are about to come, then have come.
    void RowsAboutToBeInserted(int AFirst, int ALast);
    void RowsInserted();
    void CurrentChanged(int ARow);

protected:
    struct TRecord {
        QVariantList Values;
        QVariantList OldValues;  // as last read from or written to the database
        TUpdateStatus Status = TUpdateStatus::usUnmodified;
    };

    // Hooks for datasets that write to a database. They return false to refuse the change.
    virtual bool DoPost(TRecord& ARecord, bool AInserted);
    virtual bool DoDelete(TRecord& ARecord);

    // Visible rows (a deleted row held for cached updates is not among them).
    std::vector<TRecord>& Records() { return FRecords; }
    void RecalculateAll();
    // Rows AFirstRow up to, not including, AEndRow.
    void RecalculateRows(int AFirstRow, int AEndRow);
    void ResetCursor();

private:
    TRecord* CurrentRecord();
    const TRecord* CurrentRecord() const;
    void CalculateCurrent();
    bool SetCurrent(int ARow);
    QVariantList EmptyValues() const;
    void CreateLayoutFields() const;
    void InsertRows(int AFirst, QList<QVariantList> ARows);
    bool IsCalculated(int AFieldNo) const;

    std::shared_ptr<const TFieldLayout> FLayout;
    bool FLayoutFindsFields = false;
    // Filled from FLayout on first use, hence mutable.
    mutable QList<TField*> FFields;
    mutable std::vector<std::unique_ptr<TField>> FOwnedFields;
    mutable std::unique_ptr<TField> FMissingField;
    std::vector<TRecord> FRecords;
    TDataSetState FState = TDataSetState::dsInactive;
    int FCurrent = -1;
    bool FEof = true;
    bool FBof = true;
    // Edit state: the row being edited, its values before the edit, and whether it is new.
    QVariantList FEditBackup;
    std::function<void(TDataSet&)> FOnCalcFields;
    bool FCalculating = false;
};
