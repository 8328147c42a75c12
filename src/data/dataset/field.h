#pragma once

#include <QString>
#include <QVariant>

#include "core/datetime.h"

class TField;

enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftFloat,
    ftDateTime,
    ftDate,
    ftTime,
    ftMemo,
    ftBlob,
    ftBoolean
};
enum class TFieldKind { fkData, fkCalculated };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// How lists and grids place a text of that alignment, vertically centred.
Qt::Alignment ToQtAlignment(TAlignment AAlignment);

// Field names compare without regard to case.
bool IsSameFieldName(const QString& AName, const QString& AOtherName);

// What a field asks of the dataset that holds it (TDataSet): the current row's values and the field order.
class TFieldOwner {
public:
    virtual QVariant CurrentValue(int AFieldNo) const = 0;
    virtual void SetCurrentValue(int AFieldNo, const QVariant& AValue) = 0;
    virtual int FieldIndex(const TField* AField) const = 0;
    virtual void MoveField(TField* AField, int ANewIndex) = 0;

protected:
    ~TFieldOwner() = default;
};

// One column of a dataset: its value in the current row, typed access, and how grids show it.
class TField {
public:
    TField(TFieldOwner* ADataSet, int AFieldNo, const QString& AFieldName, TFieldType ADataType, int ASize,
           TFieldKind AFieldKind);

    const QString& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    int Size() const { return FSize; }
    // Where the value sits in a row; fixed, whatever the display order.
    int FieldNo() const { return FFieldNo; }
    // Display position among the dataset's fields.
    int Index() const;
    void SetIndex(int AIndex);

    bool IsNumeric() const;
    bool IsText() const { return FDataType == TFieldType::ftString || FDataType == TFieldType::ftMemo; }

    QVariant Value() const;
    void SetValue(const QVariant& AValue);
    void Clear() { SetValue(QVariant()); }
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    // The value as grids show it, through DisplayFormat where one is set.
    QString DisplayText() const { return DisplayTextOf(Value()); }
    // The same for a value of any row of this field.
    QString DisplayTextOf(const QVariant& AValue) const;

    // Display properties (caption tables fill them).
    QString DisplayLabel;
    bool Visible = true;
    TAlignment Alignment = TAlignment::taLeftJustify;
    int DisplayWidth = 0;  // in characters; 0 = derived from the size
    QString DisplayFormat;

    // How a value of this field reads as text, integer and so on: shared with code that reads rows directly.
    static QString ValueToString(const QVariant& AValue);
    static TDateTime ValueToDateTime(const QVariant& AValue) { return VarToDateTime(AValue); }

private:
    TFieldOwner* FDataSet;
    int FFieldNo;
    QString FFieldName;
    TFieldType FDataType;
    int FSize;
    TFieldKind FFieldKind;
};
