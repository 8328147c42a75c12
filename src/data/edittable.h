#pragma once

#include <QString>
#include <QStringList>

#include "data/livedataset.h"

class TAnyDB;

// One table edited a row at a time, as the table editors and the settings window show it: every row
// in a list, one row in a form. Each write is committed at once; the list is read again afterwards so
// it shows what the database holds.
class TEditTable {
public:
    // AColumns are every column of ATable, written as a whole on insert and update; AKey names the row.
    TEditTable(TAnyDB& ADB, const QString& ATable, const QStringList& AColumns, const QString& AKey);

    TLiveDataSet DataSet;

    const QString& TableName() const { return FTable; }
    const QString& KeyField() const { return FKey; }
    TAnyDB& DB() const { return FDB; }

    // Runs ASelectSQL into the dataset (its statement for later re-reading) and goes to the first row.
    bool Open(const QString& ASelectSQL);
    // A new empty row; false when the dataset is not open.
    bool Append();
    // Edits the current row; false when there is none.
    bool Edit();
    // Whether a row named AName exists, in any letter case: look-ups by name ignore case, so a second
    // "gel" beside "Gel" would never be found.
    bool NameTaken(const QString& AName) const;
    // Writes the pending row and commits; the list is then read again on that row. False (the row still
    // pending) when the database refused it.
    bool Save();
    // Drops the pending row and reads the list again at the same row number.
    void Cancel();
    // Deletes the current row and commits; false when the database refused.
    bool DeleteCurrent();

private:
    TAnyDB& FDB;
    QString FTable;
    QString FKey;
};
