#pragma once

#include <firebird/Interface.h>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/dataset/fieldlayout.h"

class TFbDatabase;
class TFbTransaction;

// A column of a result as the server describes it; its name (the alias, upper case unless quoted) is in
// the statement's field layout.
// Firebird's character set of bytes that are no text (OCTETS), such as a record's key.
constexpr unsigned FbCharSetOctets = 1;

struct TFbColumn {
    unsigned SqlType;  // SQL_VARYING, SQL_LONG, ... without the nullable bit
    int SubType;       // blob sub-type (1 = text)
    unsigned Length;   // bytes in the message; for text the byte length in the code page
    int Scale;
    unsigned CharSet;  // of text
};

struct TFbResult {
    // The statement's own, the same for every result it gives.
    std::shared_ptr<const TFieldLayout> Layout;
    QList<QVariantList> Rows;
};

// A blob parameter: bytes written into a new blob before the statement runs.
struct TFbBlobValue {
    QByteArray Bytes;
    bool IsText = true;
};
Q_DECLARE_METATYPE(TFbBlobValue)

// A prepared statement. Values are bound by position, one per placeholder; their own type decides
// how they travel (QString as code-page text, double, integer, date-time, blob, null) and the server
// converts them to the column's type.
//
// Values read back: text as QString (decoded from the code page), SMALLINT/INTEGER as int, BIGINT as
// qlonglong, scaled and floating numbers as double, dates and times as TVarDate, text blobs as QString,
// other blobs as QByteArray, booleans as bool, NULL as an invalid QVariant.
class TFbStatement {
public:
    TFbStatement(TFbDatabase& ADatabase, TFbTransaction& ATransaction, const QString& ASql);
    ~TFbStatement();
    TFbStatement(const TFbStatement&) = delete;
    TFbStatement& operator=(const TFbStatement&) = delete;

    // Names of the placeholders in order, one per value to bind.
    const QStringList& PlaceholderNames() const { return FNames; }
    bool ReturnsRows() const { return FIsSelect; }

    static constexpr int AllRows = -1;
    // All rows of a select that mostly gives one row or none, such as a look-up by a key: run in one
    // exchange with a server, the row coming back with the execution, instead of an open and a fetch. A
    // select that gives more rows is opened again for all of them.
    static constexpr int AllRowsMostlyOne = -2;
    // Runs a select and reads up to AMostRows of its rows; a read that stops early leaves the rest unfetched.
    TFbResult Open(TFbTransaction& ATransaction, const QVariantList& AValues, int AMostRows = AllRows);
    // Runs a statement that returns no rows; the result is the number of rows it changed.
    int Execute(TFbTransaction& ATransaction, const QVariantList& AValues);

    // How a value travels to the server.
    enum class ValueKind : char { Null, Integer, Double, DateTime, Text, Blob, Bytes };

private:
    struct Input;
    Firebird::IMessageMetadata* InputMetaFor(Firebird::ThrowStatusWrapper* st,
                                             const std::vector<ValueKind>& AKinds,
                                             const std::vector<QByteArray>& ATexts);
    ISC_QUAD WriteBlob(Firebird::ThrowStatusWrapper* st, TFbTransaction& ATransaction,
                       const QByteArray& ABytes);
    Input BuildInput(Firebird::ThrowStatusWrapper* st, TFbTransaction& ATransaction,
                     const QVariantList& AValues);
    // The rows of a select run as a singleton, in one exchange; null when it gives more than one.
    std::optional<QList<QVariantList>> ReadSingleton(TFbTransaction& ATransaction,
                                                     const QVariantList& AValues);
    QVariantList ReadRow(Firebird::ThrowStatusWrapper* st, TFbTransaction& ATransaction,
                         const unsigned char* ABuffer) const;

    TFbDatabase& FDatabase;
    QStringList FNames;
    Firebird::IStatement* FStatement = nullptr;
    Firebird::IMessageMetadata* FInputMeta = nullptr;
    Firebird::IMessageMetadata* FOutputMeta = nullptr;
    // The description of the values of the last execution, reused while their types stay the same, with
    // the length of its message and where each value and its null flag go.
    Firebird::IMessageMetadata* FValuesMeta = nullptr;
    QByteArray FValuesSignature;
    unsigned FValuesLength = 0;
    std::vector<std::pair<unsigned, unsigned>> FValuesOffsets;
    QList<TFbColumn> FColumns;
    std::shared_ptr<const TFieldLayout> FLayout;
    QList<unsigned> FOffsets;
    QList<unsigned> FNullOffsets;
    bool FIsSelect = false;
};
