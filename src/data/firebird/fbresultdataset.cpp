#include "data/firebird/fbresultdataset.h"

#include <firebird/Interface.h>

namespace {

TFieldType FieldTypeOf(const TFbColumn& AColumn) {
    switch (AColumn.SqlType) {
        case SQL_VARYING:
        case SQL_TEXT:
            return TFieldType::ftString;
        case SQL_SHORT:
            return AColumn.Scale < 0 ? TFieldType::ftFloat : TFieldType::ftSmallint;
        case SQL_LONG:
            return AColumn.Scale < 0 ? TFieldType::ftFloat : TFieldType::ftInteger;
        case SQL_INT64:
            return AColumn.Scale < 0 ? TFieldType::ftFloat : TFieldType::ftLargeint;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return TFieldType::ftFloat;
        case SQL_TIMESTAMP:
            return TFieldType::ftDateTime;
        case SQL_TYPE_DATE:
            return TFieldType::ftDate;
        case SQL_TYPE_TIME:
            return TFieldType::ftTime;
        case SQL_BLOB:
            return AColumn.SubType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
        case SQL_BOOLEAN:
            return TFieldType::ftBoolean;
        default:
            return TFieldType::ftUnknown;
    }
}

}  // namespace

void LoadFbResult(TDataSet& ADataSet, const TFbResult& AResult) {
    if (ADataSet.FieldCount() == 0) {
        for (const TFbColumn& column : AResult.Columns) {
            const TFieldType type = FieldTypeOf(column);
            ADataSet.AddField(column.Name, type, type == TFieldType::ftString ? int(column.Length) : 0);
        }
    }
    ADataSet.LoadRows(AResult.Rows);
}
