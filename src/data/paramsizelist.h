#pragma once

#include <QList>
#include <QString>

struct TAnyFieldParam;

// The largest length, in code-page bytes, of a string parameter by name: the lengths of the columns
// that member look-ups search, so that a long search text is cut instead of failing.
struct TParamSize {
    QString ParamName;
    int ParamSize = 0;
};

class TParamSizeList {
public:
    void Add(const QString& AParamName, int AParamSize) { FList << TParamSize{AParamName, AParamSize}; }
    void Clear() { FList.clear(); }
    // The size for AParamName (any case), also when the placeholder is named "A" or "A_" + the column;
    // -1 when the table has no row for it.
    int SizeOf(const QString& AParamName) const;

private:
    QList<TParamSize> FList;
};

// The program's table, filled once at start-up.
TParamSizeList& ParamSizeList();
void InitParamSizeList();

// Assigns S to the parameter, cut to the size the table gives its name: a pattern ending in "%" keeps
// the "%" after at most size - 1 bytes; a cut never ends inside a double-byte character.
void SetParamString_Limited(TAnyFieldParam& AParam, const QString& S);
