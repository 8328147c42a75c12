#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "data/dataset/fieldlayout.h"

class TAnyDB;
class TDataSet;

// A select of every column of a table that brings its text blobs with the row, as text: a blob read apart
// costs a till served over the network round trips of its own (open, read, close) on top of the row's.
// The server refuses a row whose text is longer than the row carries; that one is read with "select *".
class TInlineTextBlobs {
public:
    // The longest text, in characters, that comes with the row.
    static constexpr int MostInlineCharacters = 2000;

    // Learns the table's columns (a select of no row); false, with the session's error, when it could not.
    bool Describe(TAnyDB& ADB, const QString& ATable);
    // "select ... from ATable", to add a condition to.
    const QString& Select() const { return FSelect; }
    // Opens AQuery with the rows of ARead, read by Select(), as "select *" would give them.
    void Load(TDataSet& AQuery, const TDataSet& ARead) const;

private:
    QString FSelect;
    std::shared_ptr<const TFieldLayout> FLayout;  // that of "select *"
};
