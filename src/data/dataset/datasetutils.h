#pragma once

#include <QString>

class TDataSet;
class TField;

// Small dataset helpers shared by several windows.

// Reopens the dataset and returns to the row with the same value of AKeyFieldName (if given).
void ReopenAndLocate(TDataSet& ADataSet, const QString& AKeyFieldName);
// Sets every number of the current row to 0 and every boolean to false.
void ClearNumericFieldValues(TDataSet& ATable);
// Sums quantity and quantity × price, each line to the fen, over all rows; the current row is kept.
void SumQtyAndMoney(TDataSet& ADataSet, const QString& AQtyFieldName, const QString& APriceFieldName,
                    double& AMoney, double& AQty);
void SetProductField(TDataSet& ADataSet, const QString& AResultFieldName, const QString& AFieldName1,
                     const QString& AFieldName2);
// The first field whose name matches with every "_" removed on both sides, any case.
TField* FindFieldIgnoringUnderscore(const TDataSet& ADataSet, const QString& AName);
// Puts the empty value of its type into every field of the current row (dates: 1900-01-01).
void SetEmptyFieldValues(TDataSet& ADataSet);
// Flags are stored as 0 and 1; only 1 counts as set here.
bool FieldIsOne(const TField* AField);
QString GetFieldText(const TField* AField);
