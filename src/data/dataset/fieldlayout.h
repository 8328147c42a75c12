#pragma once

#include <QList>
#include <QString>

#include "data/dataset/field.h"

// The data fields of a statement's result: described once per prepared statement and shared by every
// dataset it fills, so that what follows from them (which member of a record reads which field) is worked
// out once too.
class TFieldLayout {
public:
    struct TFieldDef {
        QString Name;
        TFieldType DataType = TFieldType::ftUnknown;
        int Size = 0;
    };

    explicit TFieldLayout(QList<TFieldDef> AFields);

    const QList<TFieldDef>& Fields() const { return FFields; }
    int Count() const { return int(FFields.size()); }
    // Unlike the address, never given to another layout: a cache keyed by it cannot mistake a new layout
    // for a freed one.
    quint64 Id() const { return FId; }
    // The FieldNo of the first field named AName in any case, as TDataSet::FindField finds it; -1 when none.
    int IndexOf(const QString& AName) const;

private:
    QList<TFieldDef> FFields;
    quint64 FId;
};
