/*
 * Prepares a Firebird statement and moves values between QVariants and the engine's message
 * buffers. The constructor splits the SQL into placeholder names and the text sent to the server,
 * prepares it, and caches each output column's type, offset and null offset together with a shared
 * field layout. Every run builds an Input through BuildInput: it classifies each value with
 * KindOf, reuses or rebuilds a description of those values with InputMetaFor, and fills a buffer,
 * writing any blobs first. Rows come back through ReadRow using the cached offsets. Open with
 * AllRowsMostlyOne first tries ReadSingleton and falls back to a cursor when the server finds more
 * than one row.
 */
#include "data/firebird/fbstatement.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/ansi.h"
#include "core/datetime.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/sqlplaceholders.h"

using Firebird::ThrowStatusWrapper;

namespace {

// ISC dates count days from 1858-11-17; date-times count from 1899-12-30, 15018 days later.
constexpr int IscDateOffset = 15018;
// 86400 seconds × 10000 = 864,000,000 units in a day.
constexpr double IscTimeUnitsPerDay = 864000000.0;  // the time of day in 1/10000 s
// Blobs are written and read in pieces of this size; 70000 bytes go as 32768, 32768 and 4464.
constexpr unsigned BlobSegment = 32768;
// The longest text value (VARCHAR) a message carries; its length travels as a 16-bit number.
constexpr qsizetype MaxTextValueBytes = 32765;

// The whole days become the ISC date and the fraction becomes 1/10000-second units. For example,
// 45000.5 gives date 60018 and time 432,000,000.
ISC_TIMESTAMP ToIscTimestamp(TDateTime AValue) {
    // floor keeps the time non-negative before 1899-12-30: -0.25 gives day -1 and time
    // 648,000,000.
    double days = std::floor(AValue);
    auto time = std::llround((AValue - days) * IscTimeUnitsPerDay);
    // Rounding can reach a whole day, and that day is carried: 0.99999999999 rounds to 864,000,000
    // and becomes the next day at time 0.
    if (time >= static_cast<long long>(IscTimeUnitsPerDay)) {
        days += 1;
        time = 0;
    }
    return ISC_TIMESTAMP{ISC_DATE(days + IscDateOffset), ISC_TIME(time)};
}

// The inverse of ToIscTimestamp's date part: 60018 gives 45000.
TDateTime FromIscDate(ISC_DATE ADate) {
    return double(ADate) - IscDateOffset;
}
// For example, 432,000,000 gives 0.5, which is noon.
TDateTime FromIscTime(ISC_TIME ATime) {
    return double(ATime) / IscTimeUnitsPerDay;
}

using ValueKind = TFbStatement::ValueKind;

// Null and invalid values are checked first. The project's own types are compared by metatype
// before the switch, because their ids are not fixed constants.
ValueKind KindOf(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return ValueKind::Null;
    if (v.metaType() == QMetaType::fromType<TVarDate>()) return ValueKind::DateTime;
    if (v.metaType() == QMetaType::fromType<TFbBlobValue>()) return ValueKind::Blob;
    switch (v.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return ValueKind::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return ValueKind::Double;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return ValueKind::DateTime;
        case QMetaType::QByteArray:
            return ValueKind::Blob;
        // Any other type, QString included, travels as text converted with toString.
        default:
            return ValueKind::Text;
    }
}

// memcpy reads and writes at any message offset without the alignment and aliasing rules a typed
// pointer would carry.
template <typename T>
void Put(unsigned char* ABuffer, unsigned AOffset, T AValue) {
    std::memcpy(ABuffer + AOffset, &AValue, sizeof AValue);
}

template <typename T>
T Get(const unsigned char* ABuffer, unsigned AOffset) {
    T value;
    std::memcpy(&value, ABuffer + AOffset, sizeof value);
    return value;
}

// A negative scale divides by a power of ten: 12345 with scale -2 gives 123.45. Any other scale
// returns the integer as it stands.
QVariant ScaledInteger(long long AValue, int AScale) {
    if (AScale >= 0) return AValue;
    return double(AValue) / std::pow(10.0, -AScale);
}

TFieldType FieldTypeOf(const TFbColumn& AColumn) {
    switch (AColumn.SqlType) {
        case SQL_VARYING:
        case SQL_TEXT:
            return TFieldType::ftString;
        case SQL_SHORT:
            // Scaled integers are typed as floats, because ReadRow returns them as double.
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
            // Sub-type 1 is a text blob, read back as a QString.
            return AColumn.SubType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
        case SQL_BOOLEAN:
            return TFieldType::ftBoolean;
        default:
            return TFieldType::ftUnknown;
    }
}

TFieldLayout::TFieldDef FieldDefOf(const QString& AName, const TFbColumn& AColumn) {
    const TFieldType type = FieldTypeOf(AColumn);
    // Only strings carry a size, which is the column's byte length.
    return {AName, type, type == TFieldType::ftString ? int(AColumn.Length) : 0};
}

}  // namespace

// Holds one reference to Meta and releases it in its destructor. The move constructor clears the
// source so that exactly one Input releases it.
struct TFbStatement::Input {
    Firebird::IMessageMetadata* Meta = nullptr;
    std::vector<unsigned char> Buffer;
    Input() = default;
    Input(Input&& other) noexcept : Meta(other.Meta), Buffer(std::move(other.Buffer)) {
        other.Meta = nullptr;
    }
    ~Input() {
        if (Meta) Meta->release();
    }
    // A statement without parameters sends no message, so an empty buffer is passed as null.
    unsigned char* Data() { return Buffer.empty() ? nullptr : Buffer.data(); }
};

TFbStatement::TFbStatement(TFbDatabase& ADatabase, TFbTransaction& ATransaction, const QString& ASql)
    : FDatabase(ADatabase) {
    // FNames keeps the placeholder names in the order their values are bound.
    const TSqlPlaceholders parsed = TSqlPlaceholders::Parse(ASql);
    FNames = parsed.Names;
    // The SQL is sent in the code page, like text values.
    const QByteArray sql = Ansi::Encode(parsed.ServerSql);
    FbCall([&](ThrowStatusWrapper* st) {
        // The statement is prepared in the database's SQL dialect, and its metadata is prefetched
        // with the prepare.
        FStatement = FDatabase.Attachment()->prepare(st, ATransaction.Handle(), unsigned(sql.size()),
                                                     sql.constData(), unsigned(FDatabase.SQLDialect),
                                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        const unsigned type = FStatement->getType(st);
        // Only select and select-for-update count as returning rows; every other statement goes to
        // Execute.
        FIsSelect = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
        FInputMeta = FStatement->getInputMetadata(st);
        FOutputMeta = FStatement->getOutputMetadata(st);
        const unsigned count = FOutputMeta->getCount(st);
        QList<TFieldLayout::TFieldDef> fields;
        for (unsigned i = 0; i < count; ++i) {
            // FColumns, FOffsets and FNullOffsets are indexed together, one entry per output
            // column.
            FColumns << TFbColumn{FOutputMeta->getType(st, i), FOutputMeta->getSubType(st, i),
                                  FOutputMeta->getLength(st, i), FOutputMeta->getScale(st, i),
                                  FOutputMeta->getCharSet(st, i)};
            FOffsets << FOutputMeta->getOffset(st, i);
            FNullOffsets << FOutputMeta->getNullOffset(st, i);
            fields << FieldDefOf(QString::fromUtf8(FOutputMeta->getAlias(st, i)), FColumns.back());
        }
        // This layout is shared by every result the statement gives.
        FLayout = std::make_shared<const TFieldLayout>(std::move(fields));
    });
}

// Each interface is released only if it was obtained.
TFbStatement::~TFbStatement() {
    if (FValuesMeta) FValuesMeta->release();
    if (FInputMeta) FInputMeta->release();
    if (FOutputMeta) FOutputMeta->release();
    if (FStatement) FStatement->release();
}

Firebird::IMessageMetadata* TFbStatement::InputMetaFor(ThrowStatusWrapper* st,
                                                       const std::vector<ValueKind>& AKinds,
                                                       const std::vector<QByteArray>& ATexts) {
    // Each value is declared with its own type and the server converts it to what the statement expects.
    // A statement is mostly run with values of the same types: build that description once.
    QByteArray signature;
    // Texts and bytes add their byte length, because that length becomes the declared size. For
    // example, an integer and the 3-byte text "abc" give the kind bytes 1 and 4 and then "3,". The
    // same kinds with another length build a new description.
    for (size_t i = 0; i < AKinds.size(); ++i) {
        signature += char(AKinds[i]);
        if (AKinds[i] == ValueKind::Text || AKinds[i] == ValueKind::Bytes)
            signature += QByteArray::number(ATexts[i].size()) + ',';
    }
    // A matching signature reuses the cached description along with FValuesLength and
    // FValuesOffsets.
    if (FValuesMeta && signature == FValuesSignature) return FValuesMeta;

    // The builder starts from the statement's own parameter description.
    Firebird::IMetadataBuilder* builder = FInputMeta->getBuilder(st);
    for (unsigned i = 0; i < AKinds.size(); ++i) {
        switch (AKinds[i]) {
            // A null value keeps the type the statement declares for that parameter.
            case ValueKind::Null:
                break;
            case ValueKind::Integer:
                builder->setType(st, i, SQL_INT64);
                builder->setLength(st, i, sizeof(ISC_INT64));
                builder->setScale(st, i, 0);
                break;
            case ValueKind::Double:
                builder->setType(st, i, SQL_DOUBLE);
                builder->setLength(st, i, sizeof(double));
                builder->setScale(st, i, 0);
                break;
            case ValueKind::DateTime:
                builder->setType(st, i, SQL_TIMESTAMP);
                builder->setLength(st, i, sizeof(ISC_TIMESTAMP));
                break;
            case ValueKind::Text:
                builder->setType(st, i, SQL_VARYING);
                // An empty text is still declared one byte long, while the length it sends stays
                // 0.
                builder->setLength(st, i, unsigned(std::max<qsizetype>(ATexts[i].size(), 1)));
                builder->setCharSet(st, i, 0);
                break;
            case ValueKind::Bytes:
                builder->setType(st, i, SQL_VARYING);
                builder->setLength(st, i, unsigned(std::max<qsizetype>(ATexts[i].size(), 1)));
                builder->setCharSet(st, i, FbCharSetOctets);
                break;
            case ValueKind::Blob:
                builder->setType(st, i, SQL_BLOB);
                builder->setLength(st, i, sizeof(ISC_QUAD));
                break;
        }
    }
    Firebird::IMessageMetadata* meta = builder->getMetadata(st);
    builder->release();
    // The old description is released only after the new one exists, and the new one takes over
    // the cached reference.
    if (FValuesMeta) FValuesMeta->release();
    FValuesMeta = meta;
    FValuesSignature = signature;
    // The message length later sizes the buffer in BuildInput.
    FValuesLength = meta->getMessageLength(st);
    FValuesOffsets.resize(AKinds.size());
    for (unsigned i = 0; i < AKinds.size(); ++i)
        FValuesOffsets[i] = {meta->getOffset(st, i), meta->getNullOffset(st, i)};
    return FValuesMeta;
}

TFbStatement::Input TFbStatement::BuildInput(ThrowStatusWrapper* st, TFbTransaction& ATransaction,
                                             const QVariantList& AValues) {
    Input input;
    const unsigned count = FInputMeta->getCount(st);
    // With no parameters, Input stays empty: its Meta is null and it has no buffer.
    if (count == 0) return input;

    std::vector<ValueKind> kinds(count);
    std::vector<QByteArray> texts(count);
    for (unsigned i = 0; i < count; ++i) {
        // Values are matched by position. A missing value reads as an invalid QVariant and is sent
        // as null, and extra values are ignored.
        const QVariant& v = AValues.value(qsizetype(i));
        kinds[i] = KindOf(v);
        if (kinds[i] == ValueKind::Text) {
            // Texts are encoded before the description is built, because their byte lengths go
            // into it.
            texts[i] = Ansi::Encode(v.toString());
            // Text for a blob column goes as a blob: a text value could not carry more than 32 KB.
            if (FInputMeta->getType(st, i) == SQL_BLOB)
                kinds[i] = ValueKind::Blob;
            else if (texts[i].size() > MaxTextValueBytes)
                throw TFbError(QStringLiteral("A text of %1 bytes is longer than a text value can carry")
                                   .arg(texts[i].size()),
                               TFbErrorKind::TextTooLong);
        } else if (kinds[i] == ValueKind::Blob) {
            // A TFbBlobValue always goes as a blob. A plain QByteArray goes as a blob only to a
            // blob column, and otherwise as an OCTETS text.
            texts[i] = v.metaType() == QMetaType::fromType<TFbBlobValue>() ? v.value<TFbBlobValue>().Bytes
                                                                           : v.toByteArray();
            // Bytes for a column that is not a blob, such as a record's key, go as they are.
            if (v.metaType() == QMetaType::fromType<QByteArray>() && FInputMeta->getType(st, i) != SQL_BLOB)
                kinds[i] = ValueKind::Bytes;
        }
    }
    // The cache keeps its own reference, so Input takes a second one and releases only that.
    input.Meta = InputMetaFor(st, kinds, texts);
    input.Meta->addRef();

    // The buffer is zero-filled and sized to the message length of the current description.
    input.Buffer.assign(FValuesLength, 0);
    unsigned char* buffer = input.Buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const QVariant& v = AValues.value(qsizetype(i));
        const auto [offset, nullOffset] = FValuesOffsets[i];
        // Every parameter gets its null flag: -1 for null and 0 for a value.
        Put<short>(buffer, nullOffset, kinds[i] == ValueKind::Null ? -1 : 0);
        switch (kinds[i]) {
            case ValueKind::Null:
                break;
            case ValueKind::Integer:
                Put<ISC_INT64>(buffer, offset, v.toLongLong());
                break;
            case ValueKind::Double:
                Put<double>(buffer, offset, v.toDouble());
                break;
            case ValueKind::DateTime:
                Put<ISC_TIMESTAMP>(buffer, offset, ToIscTimestamp(VarToDateTime(v)));
                break;
            case ValueKind::Text:
            case ValueKind::Bytes:
                // A VARCHAR slot holds a two-byte length, then the bytes.
                Put<ISC_USHORT>(buffer, offset, ISC_USHORT(texts[i].size()));
                std::memcpy(buffer + offset + sizeof(ISC_USHORT), texts[i].constData(),
                            size_t(texts[i].size()));
                break;
            case ValueKind::Blob:
                // The blob is created in the transaction before the statement runs, and only its
                // id goes into the message.
                Put<ISC_QUAD>(buffer, offset, WriteBlob(st, ATransaction, texts[i]));
                break;
        }
    }
    return input;
}

ISC_QUAD TFbStatement::WriteBlob(ThrowStatusWrapper* st, TFbTransaction& ATransaction,
                                 const QByteArray& ABytes) {
    ISC_QUAD id;
    // createBlob fills id, which is the value returned.
    Firebird::IBlob* blob = FDatabase.Attachment()->createBlob(st, ATransaction.Handle(), &id, 0, nullptr);
    // Empty bytes write no segment and give an empty blob.
    for (qsizetype pos = 0; pos < ABytes.size(); pos += BlobSegment) {
        const auto length = unsigned(std::min<qsizetype>(BlobSegment, ABytes.size() - pos));
        blob->putSegment(st, length, ABytes.constData() + pos);
    }
    blob->close(st);
    return id;
}

// Decodes one fetched message into a row, with one QVariant for each column in order.
QVariantList TFbStatement::ReadRow(ThrowStatusWrapper* st, TFbTransaction& ATransaction,
                                   const unsigned char* ABuffer) const {
    QVariantList row;
    row.reserve(FColumns.size());
    for (qsizetype i = 0; i < FColumns.size(); ++i) {
        const TFbColumn& column = FColumns[i];
        const unsigned offset = FOffsets[i];
        // A non-zero null flag gives an invalid QVariant.
        if (Get<short>(ABuffer, FNullOffsets[i]) != 0) {
            row << QVariant();
            continue;
        }
        switch (column.SqlType) {
            // OCTETS columns come back as raw bytes; all others are decoded from the code page.
            case SQL_VARYING: {
                const auto length = Get<ISC_USHORT>(ABuffer, offset);
                const QByteArrayView bytes(ABuffer + offset + sizeof(ISC_USHORT), length);
                row << (column.CharSet == FbCharSetOctets ? QVariant(bytes.toByteArray())
                                                          : QVariant(Ansi::Decode(bytes)));
                break;
            }
            case SQL_TEXT: {
                QByteArrayView bytes(ABuffer + offset, column.Length);
                if (column.CharSet == FbCharSetOctets) {  // bytes, padded with nothing
                    row << bytes.toByteArray();
                    break;
                }
                while (!bytes.isEmpty() && bytes.back() == ' ') bytes.chop(1);
                // CHAR values are space-padded to their length, so the padding is trimmed first:
                // CHAR(5) holding "ab   " gives "ab".
                row << Ansi::Decode(bytes);
                break;
            }
            // For example, NUMERIC(4,2) stored as 1234 gives 12.34; an unscaled value gives an
            // int.
            case SQL_SHORT:
                row << (column.Scale < 0 ? ScaledInteger(Get<short>(ABuffer, offset), column.Scale)
                                         : QVariant(int(Get<short>(ABuffer, offset))));
                break;
            case SQL_LONG:
                row << (column.Scale < 0 ? ScaledInteger(Get<ISC_LONG>(ABuffer, offset), column.Scale)
                                         : QVariant(int(Get<ISC_LONG>(ABuffer, offset))));
                break;
            case SQL_INT64:
                // Unscaled BIGINT stays a qlonglong, because ScaledInteger returns the integer as
                // it stands.
                row << ScaledInteger(Get<ISC_INT64>(ABuffer, offset), column.Scale);
                break;
            case SQL_FLOAT:
                row << double(Get<float>(ABuffer, offset));
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                row << Get<double>(ABuffer, offset);
                break;
            // The day count and the time fraction are added into one TDateTime.
            case SQL_TIMESTAMP: {
                const auto ts = Get<ISC_TIMESTAMP>(ABuffer, offset);
                row << VarFromDateTime(FromIscDate(ts.timestamp_date) + FromIscTime(ts.timestamp_time));
                break;
            }
            case SQL_TYPE_DATE:
                row << VarFromDateTime(FromIscDate(Get<ISC_DATE>(ABuffer, offset)));
                break;
            case SQL_TYPE_TIME:
                row << VarFromDateTime(FromIscTime(Get<ISC_TIME>(ABuffer, offset)));
                break;
            case SQL_BOOLEAN:
                row << (Get<FB_BOOLEAN>(ABuffer, offset) != 0);
                break;
            // A blob column holds only an id, so the content is read through a blob opened in the
            // same transaction.
            case SQL_BLOB: {
                auto id = Get<ISC_QUAD>(ABuffer, offset);
                Firebird::IBlob* blob =
                    FDatabase.Attachment()->openBlob(st, ATransaction.Handle(), &id, 0, nullptr);
                QByteArray bytes;
                char chunk[BlobSegment];
                for (;;) {
                    unsigned got = 0;
                    // RESULT_SEGMENT means a partial piece of a longer segment; any status other
                    // than it and RESULT_OK ends the loop, including the end of the blob.
                    const int status = blob->getSegment(st, sizeof chunk, chunk, &got);
                    if (status != Firebird::IStatus::RESULT_OK && status != Firebird::IStatus::RESULT_SEGMENT)
                        break;
                    bytes.append(chunk, got);
                }
                blob->close(st);
                // Text blobs are decoded from the code page; any other sub-type stays bytes.
                row << (column.SubType == 1 ? QVariant(Ansi::Decode(bytes)) : QVariant(bytes));
                break;
            }
            // Column types not listed here come back as null.
            default:
                row << QVariant();
                break;
        }
    }
    return row;
}

TFbResult TFbStatement::Open(TFbTransaction& ATransaction, const QVariantList& AValues, int AMostRows) {
    TFbResult result;
    // A statement that returns no rows is executed, and the result comes back with no layout and
    // no rows.
    if (!FIsSelect) {
        Execute(ATransaction, AValues);
        return result;
    }
    result.Layout = FLayout;
    // The singleton path gives 0 or 1 row. Only nullopt, meaning more than one row, falls through
    // to a cursor.
    if (AMostRows == AllRowsMostlyOne) {
        if (std::optional<QList<QVariantList>> rows = ReadSingleton(ATransaction, AValues)) {
            result.Rows = std::move(*rows);
            return result;
        }
        // The fallback runs BuildInput again and reads every row.
        AMostRows = AllRows;
    }
    FbCall([&](ThrowStatusWrapper* st) {
        Input input = BuildInput(st, ATransaction, AValues);
        Firebird::IResultSet* cursor =
            FStatement->openCursor(st, ATransaction.Handle(), input.Meta, input.Data(), FOutputMeta, 0);
        try {
            // One buffer is reused for every fetch, because ReadRow copies the values out of it.
            std::vector<unsigned char> buffer(FOutputMeta->getMessageLength(st));
            // AllRows (-1) never equals a size, so fetching goes on until fetchNext stops. With
            // AMostRows 10 at most 10 rows are read, and 0 reads none.
            while (result.Rows.size() != AMostRows &&
                   cursor->fetchNext(st, buffer.data()) == Firebird::IStatus::RESULT_OK)
                result.Rows << ReadRow(st, ATransaction, buffer.data());
            cursor->close(st);
        } catch (...) {
            // On any exception the cursor is released and the exception is rethrown.
            cursor->release();
            throw;
        }
    });
    return result;
}

namespace {

// Looks only at the first cluster of the status vector: isc_arg_gds followed by the code.
bool FirstErrorIs(const Firebird::FbException& AError, ISC_STATUS ACode) {
    const ISC_STATUS* errors = AError.getStatus()->getErrors();
    return errors[0] == isc_arg_gds && errors[1] == ACode;
}

}  // namespace

// Firebird refuses a singleton that finds no row, or more than one, as an error of its own kind.
std::optional<QList<QVariantList>> TFbStatement::ReadSingleton(TFbTransaction& ATransaction,
                                                               const QVariantList& AValues) {
    // execute with an output buffer fetches the single row in the same exchange.
    return FbCall([&](ThrowStatusWrapper* st) -> std::optional<QList<QVariantList>> {
        Input input = BuildInput(st, ATransaction, AValues);
        std::vector<unsigned char> buffer(FOutputMeta->getMessageLength(st));
        try {
            FStatement->execute(st, ATransaction.Handle(), input.Meta, input.Data(), FOutputMeta,
                                buffer.data());
        } catch (const Firebird::FbException& e) {
            // isc_stream_eof means no row, which gives an empty list.
            if (FirstErrorIs(e, isc_stream_eof)) return QList<QVariantList>{};
            // isc_sing_select_err means more than one row, which sends Open to a cursor; any other
            // error is rethrown.
            if (FirstErrorIs(e, isc_sing_select_err)) return std::nullopt;
            throw;
        }
        return QList<QVariantList>{ReadRow(st, ATransaction, buffer.data())};
    });
}

int TFbStatement::Execute(TFbTransaction& ATransaction, const QVariantList& AValues) {
    return FbCall([&](ThrowStatusWrapper* st) {
        Input input = BuildInput(st, ATransaction, AValues);
        // Output of "returning" clauses and procedures is read into a scratch buffer and dropped.
        std::vector<unsigned char> output(FColumns.isEmpty() ? 0 : FOutputMeta->getMessageLength(st));
        // Without output columns, no output description or buffer is passed.
        FStatement->execute(st, ATransaction.Handle(), input.Meta, input.Data(),
                            FColumns.isEmpty() ? nullptr : FOutputMeta,
                            output.empty() ? nullptr : output.data());
        // The count is the number of records the engine reports as affected.
        return int(FStatement->getAffectedRecords(st));
    });
}
