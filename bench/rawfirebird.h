// The bare Firebird interface beside the session: statements prepared once, messages laid out by their
// metadata, columns by position, and the members they read.

#pragma once

#include <firebird/Interface.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchdatabase.h"
#include "core/ansi.h"
#include "core/datetime.h"
#include "data/firebird/fbclient.h"
#include "memberdatabase.h"

using Firebird::ThrowStatusWrapper;

// Firebird interfaces are ended by calling release() on them, not by delete, so TFbRef is a
// unique_ptr that calls release() when it is reset or goes out of scope.
struct TReleaser {
    template <class TInterface>
    void operator()(TInterface* AInterface) const {
        AInterface->release();
    }
};
template <class TInterface>
using TFbRef = std::unique_ptr<TInterface, TReleaser>;

// A status reused by every call of a benchmark, as a hand-written loop would keep one.
struct TRawStatus {
    // The wrapper throws a Firebird::FbException when a call fails; the status it wraps comes from
    // the master interface and is handed back by dispose() in the destructor.
    ThrowStatusWrapper Wrapper{FbClient::Master()->getStatus()};
    ~TRawStatus() { Wrapper.dispose(); }
};

constexpr int IscDateOffset = 15018;  // ISC dates count from 1858-11-17, TDateTime from 1899-12-30
// Timestamp times count ten-thousandths of a second, so a day is 86 400 × 10 000 units.
constexpr double IscTimeUnitsPerDay = 864000000.0;
// Each getSegment call reads at most this many bytes into a buffer on the stack.
constexpr unsigned BlobSegment = 32768;
constexpr unsigned SqlDialect = 3;

// A message buffer laid out as the metadata describes; NULL reads as the type's empty value.
class TMessage {
public:
    // The buffer takes the whole message length, and each column's data and null-flag offsets are
    // kept so that columns are addressed by position alone.
    TMessage(ThrowStatusWrapper* st, Firebird::IMessageMetadata* AMeta)
        : FBuffer(AMeta->getMessageLength(st)) {
        for (unsigned i = 0, count = AMeta->getCount(st); i < count; ++i) {
            FOffsets.push_back(AMeta->getOffset(st, i));
            FNullOffsets.push_back(AMeta->getNullOffset(st, i));
        }
    }

    unsigned char* Data() { return FBuffer.data(); }
    unsigned Count() const { return unsigned(FOffsets.size()); }

    template <typename T>
    void Set(unsigned AIndex, T AValue) {
        // The null flag is a short, and 0 means not null, so writing a value also clears any
        // earlier NULL; T must have the size the metadata gives the column, or neighbouring bytes
        // are overwritten.
        const short notNull = 0;
        std::memcpy(&FBuffer[FNullOffsets[AIndex]], &notNull, sizeof notNull);
        std::memcpy(&FBuffer[FOffsets[AIndex]], &AValue, sizeof AValue);
    }

    template <typename T>
    T Get(unsigned AIndex) const {
        T value{};
        // A NULL column gives a value-initialised T, such as 0 or false.
        if (!IsNull(AIndex)) std::memcpy(&value, &FBuffer[FOffsets[AIndex]], sizeof value);
        return value;
    }

    bool IsNull(unsigned AIndex) const {
        short flag;
        std::memcpy(&flag, &FBuffer[FNullOffsets[AIndex]], sizeof flag);
        return flag != 0;
    }

    // ABytes must fit the length the metadata gives the input.
    void SetText(unsigned AIndex, QByteArrayView ABytes) {
        // A varying text is a two-byte length followed by its bytes: Set writes the length and
        // clears the null flag, then the bytes go right after the length.
        Set<ISC_USHORT>(AIndex, ISC_USHORT(ABytes.size()));
        std::memcpy(&FBuffer[FOffsets[AIndex] + sizeof(ISC_USHORT)], ABytes.data(), size_t(ABytes.size()));
    }

    QString Varchar(unsigned AIndex) const {
        if (IsNull(AIndex)) return {};
        // Only the first length bytes are decoded; the rest of the column's space is left over
        // from earlier rows.
        const auto length = Get<ISC_USHORT>(AIndex);
        return Ansi::Decode(QByteArrayView(&FBuffer[FOffsets[AIndex] + sizeof(ISC_USHORT)], length));
    }

    TDateTime Timestamp(unsigned AIndex) const {
        if (IsNull(AIndex)) return NullDateTime;
        const auto ts = Get<ISC_TIMESTAMP>(AIndex);
        // For example, a date of 15018 and a time of 432 000 000 give 0 + 0.5, noon of TDateTime's
        // day zero.
        return double(ts.timestamp_date) - IscDateOffset + double(ts.timestamp_time) / IscTimeUnitsPerDay;
    }

private:
    std::vector<unsigned char> FBuffer;
    std::vector<unsigned> FOffsets;
    std::vector<unsigned> FNullOffsets;
};

// The statement's inputs as it describes them or, with ATextBytes, each as a text of up to that many bytes
// in the connection's code page, as a hand-written search passes its text whatever the column's type.
inline Firebird::IMessageMetadata* InputMetadata(ThrowStatusWrapper* st, Firebird::IStatement* AStatement,
                                                 unsigned ATextBytes) {
    // Without ATextBytes the described metadata is handed over as it is; the caller owns it, as
    // TRawStatement's TFbRef does.
    TFbRef<Firebird::IMessageMetadata> described(AStatement->getInputMetadata(st));
    if (ATextBytes == 0) return described.release();
    TFbRef<Firebird::IMetadataBuilder> builder(described->getBuilder(st));
    for (unsigned i = 0, count = described->getCount(st); i < count; ++i) {
        // Every input becomes SQL_VARYING of ATextBytes bytes, whatever its declared type, so the
        // server converts the text on its side.
        builder->setType(st, i, SQL_VARYING);
        builder->setLength(st, i, ATextBytes);
        builder->setCharSet(st, i, 0);
    }
    // The result is a new metadata object the caller owns; the builder and the described metadata
    // are released here by their TFbRefs.
    return builder->getMetadata(st);
}

// A statement prepared on the shared connection, with its input and output messages.
struct TRawStatement {
    // Members are initialised in declaration order: the statement first, then both metadata
    // objects, then the messages laid out from them, so the fields below must keep their order.
    TRawStatement(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, const char* ASql,
                  unsigned ATextBytes = 0)
        : Statement(ADatabase.Attachment()->prepare(st, ADatabase.Transaction(), 0, ASql, SqlDialect,
                                                    Firebird::IStatement::PREPARE_PREFETCH_METADATA)),
          InputMeta(InputMetadata(st, Statement.get(), ATextBytes)),
          OutputMeta(Statement->getOutputMetadata(st)),
          Input(st, InputMeta.get()),
          Output(st, OutputMeta.get()) {}

    TFbRef<Firebird::IStatement> Statement;
    TFbRef<Firebird::IMessageMetadata> InputMeta;
    TFbRef<Firebird::IMessageMetadata> OutputMeta;
    TMessage Input;
    TMessage Output;
};

// The column holds only the blob's ISC_QUAD id; the text is read in the session's transaction, one
// chunk at a time.
inline QString ReadTextBlob(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, const TMessage& ARow,
                            unsigned AIndex) {
    if (ARow.IsNull(AIndex)) return {};
    auto id = ARow.Get<ISC_QUAD>(AIndex);
    Firebird::IBlob* blob = ADatabase.Attachment()->openBlob(st, ADatabase.Transaction(), &id, 0, nullptr);
    QByteArray bytes;
    char chunk[BlobSegment];
    unsigned got = 0;
    // RESULT_SEGMENT means the chunk held only part of a segment, so reading goes on; any other
    // result, such as no more data, ends the loop.
    for (int status = blob->getSegment(st, sizeof chunk, chunk, &got);
         status == Firebird::IStatus::RESULT_OK || status == Firebird::IStatus::RESULT_SEGMENT;
         status = blob->getSegment(st, sizeof chunk, chunk, &got))
        bytes.append(chunk, got);
    blob->close(st);
    return Ansi::Decode(bytes);
}

// The columns of t_Member in the order "select *" gives them.
enum TMemberColumn : unsigned {
    colMemberID,
    colCardCode,
    colMemberName,
    colMemberLevelName,
    colPoint,
    colBalance,
    colIdentityCardNumber,
    colMobileNumber,
    colMemberRemarks,
    colMemberBirth,
    colPwd,
    colPwdMD5,
    colIsTimeLimited,
    colBeginDateTime,
    colDeadDateTime,
    colConsumedMoney,
    colSysRemarks,
    colIsLost,
    colAppendDateTime,
    colAppendEmp,
    colCardNo,
    colIdentityCardType,
    MemberColumnCount
};

struct TPlainMember {
    int MemberID = 0;
    QString CardCode, MemberName, MemberLevelName;
    int Point = 0;
    double Balance = 0;
    QString IdentityCardNumber, MobileNumber, MemberRemarks;
    TDateTime MemberBirth = 0;
    QString Pwd, PwdMD5;
    bool IsTimeLimited = false;
    TDateTime BeginDateTime = 0, DeadDateTime = 0;
    double ConsumedMoney = 0;
    QString SysRemarks;
    bool IsLost = false;
    TDateTime AppendDateTime = 0;
    QString AppendEmp, CardNo, IdentityCardType;
};

// Each Get type must match the size of its column in the output metadata. The two blob columns
// each open a blob of their own, so a row with remarks costs more calls than one without.
inline TPlainMember DecodeMember(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, const TMessage& ARow) {
    TPlainMember m;
    m.MemberID = ARow.Get<ISC_LONG>(colMemberID);
    m.CardCode = ARow.Varchar(colCardCode);
    m.MemberName = ARow.Varchar(colMemberName);
    m.MemberLevelName = ARow.Varchar(colMemberLevelName);
    m.Point = ARow.Get<ISC_LONG>(colPoint);
    m.Balance = ARow.Get<double>(colBalance);
    m.IdentityCardNumber = ARow.Varchar(colIdentityCardNumber);
    m.MobileNumber = ARow.Varchar(colMobileNumber);
    m.MemberRemarks = ReadTextBlob(st, ADatabase, ARow, colMemberRemarks);
    m.MemberBirth = ARow.Timestamp(colMemberBirth);
    m.Pwd = ARow.Varchar(colPwd);
    m.PwdMD5 = ARow.Varchar(colPwdMD5);
    // The two flags are read as shorts, and any nonzero value counts as true.
    m.IsTimeLimited = ARow.Get<short>(colIsTimeLimited) != 0;
    m.BeginDateTime = ARow.Timestamp(colBeginDateTime);
    m.DeadDateTime = ARow.Timestamp(colDeadDateTime);
    m.ConsumedMoney = ARow.Get<double>(colConsumedMoney);
    m.SysRemarks = ReadTextBlob(st, ADatabase, ARow, colSysRemarks);
    m.IsLost = ARow.Get<short>(colIsLost) != 0;
    m.AppendDateTime = ARow.Timestamp(colAppendDateTime);
    m.AppendEmp = ARow.Varchar(colAppendEmp);
    m.CardNo = ARow.Varchar(colCardNo);
    m.IdentityCardType = ARow.Varchar(colIdentityCardType);
    return m;
}

// Every row of one run of the select, with the inputs already set.
inline std::vector<TPlainMember> FetchMembers(ThrowStatusWrapper* st, TBenchDatabase& ADatabase,
                                              TRawStatement& ASelect) {
    // The cursor uses whatever the caller has already set in the input buffer; each fetchNext
    // overwrites the single output buffer, so a row is decoded before the next one is fetched.
    Firebird::IResultSet* cursor =
        ASelect.Statement->openCursor(st, ADatabase.Transaction(), ASelect.InputMeta.get(),
                                      ASelect.Input.Data(), ASelect.OutputMeta.get(), 0);
    std::vector<TPlainMember> members;
    while (cursor->fetchNext(st, ASelect.Output.Data()) == Firebird::IStatus::RESULT_OK)
        members.push_back(DecodeMember(st, ADatabase, ASelect.Output));
    cursor->close(st);
    return members;
}

// Turns the status carried by the exception into text for a benchmark's error message.
inline std::string RawError(const Firebird::FbException& AError) {
    return FbClient::StatusText(AError.getStatus()).toStdString();
}
