// The session's cost over the bare Firebird interface on the two hottest paths of the counter: reading
// one member by key into its record, and the guarded balance update followed by a commit. Each pair runs
// on the same connection, transaction and sequence of members; the end of the run prints session/raw.

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ansi.h"
#include "core/datetime.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "data/firebird/databasefile.h"
#include "data/firebird/dmfirebird.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"
#include "model/entities.h"

using namespace Qt::StringLiterals;
using Firebird::ThrowStatusWrapper;

namespace {

constexpr int MemberCount = 100'000;
constexpr int MembersPerCommit = 10'000;
constexpr std::mt19937::result_type MemberSeed = 20240611;
constexpr double TopUp = 10.5;  // a multiple of 1/2, so balances stay exact and the guard compares equal

// ---------------------------------------------------------------------------------------------------------
// The database: made and filled once per run, shared by every benchmark.

QVariant TextBlob(const QString& AText) {
    return QVariant::fromValue(TFbBlobValue{Ansi::Encode(AText), true});
}

// AValue in decimal, padded with zeros to AWidth digits.
QString Digits(int AValue, int AWidth) {
    return QString::number(AValue).rightJustified(AWidth, u'0');
}

double StartingBalance(int AMemberID) {
    return (AMemberID % 2000) * 0.5;
}

// One row of t_Member, in the order of the insert's placeholders.
QVariantList MemberRow(int AMemberID) {
    const QString cardNo = Digits(AMemberID, 6);
    const TDateTime joined = EncodeDateTime(2015, 1, 1) + AMemberID % 3000;
    return {
        AMemberID,
        u"C"_s + Digits(AMemberID, 9),
        cardNo,
        u"会员%1"_s.arg(AMemberID),
        u"普通会员"_s,
        u"139"_s + Digits(AMemberID, 8),
        u"身份证"_s,
        u"44010619"_s + Digits(AMemberID, 10),
        VarFromDateTime(EncodeDateTime(1960 + AMemberID % 45, 1 + AMemberID % 12, 1 + AMemberID % 28)),
        AMemberID % 4 == 0
            ? TextBlob(u"喜欢法式美甲，第%1次到店。对指甲油过敏，请用温和卸甲水。"_s.arg(AMemberID % 30))
            : QVariant(),
        QString::fromLatin1(QCryptographicHash::hash(cardNo.toLatin1(), QCryptographicHash::Md5).toHex()),
        AMemberID % 7 == 0,
        VarFromDateTime(joined),
        VarFromDateTime(joined + 365),
        AMemberID % 500 * 3.0,
        StartingBalance(AMemberID),
        AMemberID % 5000,
        AMemberID % 10 == 0 ? TextBlob(u"由旧卡%1转入"_s.arg(AMemberID)) : QVariant(),
        VarFromDateTime(joined + 0.4375),
        u"001"_s,
        AMemberID % 97 == 0,
    };
}

const QString InsertMemberSql =
    u"insert into t_Member (MemberID, CardCode, CardNo, MemberName, MemberLevelName, MobileNumber,"
    " IdentityCardType, IdentityCardNumber, MemberBirth, MemberRemarks, PwdMD5, IsTimeLimited, BeginDateTime,"
    " DeadDateTime, ConsumedMoney, Balance, Point, SysRemarks, AppendDateTime, AppendEmp, IsLost)"
    " values (:MemberID, :CardCode, :CardNo, :MemberName, :MemberLevelName, :MobileNumber, :IdentityCardType,"
    " :IdentityCardNumber, :MemberBirth, :MemberRemarks, :PwdMD5, :IsTimeLimited, :BeginDateTime,"
    " :DeadDateTime, :ConsumedMoney, :Balance, :Point, :SysRemarks, :AppendDateTime, :AppendEmp, :IsLost)"_s;

// A delivered database with MemberCount members, opened by the program's session. The raw benchmarks use
// the session's own attachment and transaction.
class TMemberDatabase {
public:
    TMemberDatabase() {
        const QString path = FFolder.filePath(u"members.dat"_s);
        Create(path);
        Open(path);
        InsertMembers();
    }

    TAnyDBFirebird& Session() { return FSession; }
    Firebird::IAttachment* Attachment() const { return FDm.IBDatabase1.Attachment(); }
    Firebird::ITransaction* Transaction() const { return FDm.IBTransaction1.Handle(); }
    // The balance a member has now; every update keeps it current so that the old-value guard matches.
    double& Balance(int AMemberID) { return FBalances[size_t(AMemberID)]; }

private:
    static void Create(const QString& APath) {
        QString error;
        if (!TDatabaseFile::Create(APath, TDatabaseFile::TContent::Delivered, error))
            qFatal("Cannot create %s: %s", qPrintable(APath), qPrintable(error));
    }

    // As the program opens its database file.
    void Open(const QString& APath) {
        FSession.BindIBDatabase(&FDm.IBDatabase1, &FDm.IBTransaction1);
        FSession.SetConnectionParams(TFirebirdConnectionParams::ForFile(APath));
        if (!FSession.OpenConnection())
            qFatal("Cannot open %s: %s", qPrintable(APath), qPrintable(FSession.LastError()));
    }

    void InsertMembers() {
        QElapsedTimer timer;
        timer.start();
        FBalances.assign(MemberCount + 1, 0);
        try {
            TFbStatement insert(FDm.IBDatabase1, FDm.IBTransaction1, InsertMemberSql);
            for (int id = 1; id <= MemberCount; ++id) {
                insert.Execute(FDm.IBTransaction1, MemberRow(id));
                FBalances[size_t(id)] = StartingBalance(id);
                if (id % MembersPerCommit == 0) FDm.IBTransaction1.CommitRetaining();
            }
        } catch (const TFbError& e) {
            qFatal("Cannot insert the members: %s", qPrintable(e.Message()));
        }
        std::fprintf(stderr, "%d members inserted in %.1f s\n", MemberCount, double(timer.elapsed()) / 1000);
    }

    QTemporaryDir FFolder;
    TDmFirebird FDm;
    TAnyDBFirebird FSession;
    std::vector<double> FBalances;
};

// The same pseudo-random members, in the same order, for every benchmark.
class TMemberPicker {
public:
    int Next() { return FDistribution(FEngine); }

private:
    std::mt19937 FEngine{MemberSeed};
    std::uniform_int_distribution<int> FDistribution{1, MemberCount};
};

// ---------------------------------------------------------------------------------------------------------
// The bare interface: statements prepared once, messages laid out by their metadata, columns by position.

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
    ThrowStatusWrapper Wrapper{FbClient::Master()->getStatus()};
    ~TRawStatus() { Wrapper.dispose(); }
};

constexpr int IscDateOffset = 15018;  // ISC dates count from 1858-11-17, TDateTime from 1899-12-30
constexpr double IscTimeUnitsPerDay = 864000000.0;
constexpr unsigned BlobSegment = 32768;
constexpr unsigned SqlDialect = 3;

// A message buffer laid out as the metadata describes; NULL reads as the type's empty value.
class TMessage {
public:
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
        const short notNull = 0;
        std::memcpy(&FBuffer[FNullOffsets[AIndex]], &notNull, sizeof notNull);
        std::memcpy(&FBuffer[FOffsets[AIndex]], &AValue, sizeof AValue);
    }

    template <typename T>
    T Get(unsigned AIndex) const {
        T value{};
        if (!IsNull(AIndex)) std::memcpy(&value, &FBuffer[FOffsets[AIndex]], sizeof value);
        return value;
    }

    bool IsNull(unsigned AIndex) const {
        short flag;
        std::memcpy(&flag, &FBuffer[FNullOffsets[AIndex]], sizeof flag);
        return flag != 0;
    }

    QString Varchar(unsigned AIndex) const {
        if (IsNull(AIndex)) return {};
        const auto length = Get<ISC_USHORT>(AIndex);
        return Ansi::Decode(QByteArrayView(&FBuffer[FOffsets[AIndex] + sizeof(ISC_USHORT)], length));
    }

    TDateTime Timestamp(unsigned AIndex) const {
        if (IsNull(AIndex)) return NullDateTime;
        const auto ts = Get<ISC_TIMESTAMP>(AIndex);
        return double(ts.timestamp_date) - IscDateOffset + double(ts.timestamp_time) / IscTimeUnitsPerDay;
    }

private:
    std::vector<unsigned char> FBuffer;
    std::vector<unsigned> FOffsets;
    std::vector<unsigned> FNullOffsets;
};

// A statement prepared on the shared connection, with its input and output messages.
struct TRawStatement {
    TRawStatement(ThrowStatusWrapper* st, TMemberDatabase& ADatabase, const char* ASql)
        : Statement(ADatabase.Attachment()->prepare(st, ADatabase.Transaction(), 0, ASql, SqlDialect,
                                                    Firebird::IStatement::PREPARE_PREFETCH_METADATA)),
          InputMeta(Statement->getInputMetadata(st)),
          OutputMeta(Statement->getOutputMetadata(st)),
          Input(st, InputMeta.get()),
          Output(st, OutputMeta.get()) {}

    TFbRef<Firebird::IStatement> Statement;
    TFbRef<Firebird::IMessageMetadata> InputMeta;
    TFbRef<Firebird::IMessageMetadata> OutputMeta;
    TMessage Input;
    TMessage Output;
};

QString ReadTextBlob(ThrowStatusWrapper* st, TMemberDatabase& ADatabase, const TMessage& ARow,
                     unsigned AIndex) {
    if (ARow.IsNull(AIndex)) return {};
    auto id = ARow.Get<ISC_QUAD>(AIndex);
    Firebird::IBlob* blob = ADatabase.Attachment()->openBlob(st, ADatabase.Transaction(), &id, 0, nullptr);
    QByteArray bytes;
    char chunk[BlobSegment];
    unsigned got = 0;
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

TPlainMember DecodeMember(ThrowStatusWrapper* st, TMemberDatabase& ADatabase, const TMessage& ARow) {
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

std::string RawError(const Firebird::FbException& AError) {
    return FbClient::StatusText(AError.getStatus()).toStdString();
}

// ---------------------------------------------------------------------------------------------------------
// The benchmarks.

void BM_MemberRead_Session(benchmark::State& state, TMemberDatabase& ADatabase) {
    TAnyDBFirebird& db = ADatabase.Session();
    TMemberPicker picker;
    for (auto _ : state) {
        const int id = picker.Next();
        const auto dataset =
            db.DoSelect_DataSet(u"select * from t_Member where MemberID=:MemberID"_s, u"MemberID"_s, id);
        TEntity_Member member;
        member.ReadFromDataset(*dataset);
        if (member.MemberID != id) {
            state.SkipWithError(("member not read: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
}

// One run of the prepared select: the member read, or one with MemberID 0 when there is no such row. The
// key is unique, so one fetch is enough.
TPlainMember FetchMember(ThrowStatusWrapper* st, TMemberDatabase& ADatabase, TRawStatement& ASelect,
                         int AMemberID) {
    ASelect.Input.Set<ISC_LONG>(0, AMemberID);
    Firebird::IResultSet* cursor =
        ASelect.Statement->openCursor(st, ADatabase.Transaction(), ASelect.InputMeta.get(),
                                      ASelect.Input.Data(), ASelect.OutputMeta.get(), 0);
    TPlainMember member;
    if (cursor->fetchNext(st, ASelect.Output.Data()) == Firebird::IStatus::RESULT_OK)
        member = DecodeMember(st, ADatabase, ASelect.Output);
    cursor->close(st);
    return member;
}

void BM_MemberRead_Raw(benchmark::State& state, TMemberDatabase& ADatabase) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement select(st, ADatabase, "select * from t_Member where MemberID=?");
        if (select.Output.Count() != MemberColumnCount)
            return state.SkipWithError("t_Member has other columns");
        TMemberPicker picker;
        for (auto _ : state) {
            const int id = picker.Next();
            if (FetchMember(st, ADatabase, select, id).MemberID != id) {
                state.SkipWithError("member not read");
                break;
            }
        }
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

// The counter's top-up: the new balance, guarded by the old one; true when the row was changed and committed.
bool TopUpBySession(TAnyDB& db, int AMemberID, double AOldBalance, double ANewBalance) {
    db.ClearParamsAndSqlText();
    db.AddInParam(u"Balance"_s, ANewBalance);
    db.AddWhereParam(u"MemberID"_s, AMemberID);
    db.AddWhereParam(u"Balance"_s, u"AOldBalance"_s, AOldBalance);
    return db.DoUpdate(u"t_Member"_s) && db.CommitTrans();
}

void BM_GuardedUpdate_Session(benchmark::State& state, TMemberDatabase& ADatabase) {
    TMemberPicker picker;
    for (auto _ : state) {
        const int id = picker.Next();
        double& balance = ADatabase.Balance(id);
        if (!TopUpBySession(ADatabase.Session(), id, balance, balance + TopUp)) {
            state.SkipWithError(("no row updated: " + ADatabase.Session().LastError().toStdString()).c_str());
            break;
        }
        balance += TopUp;
    }
}

// The same top-up through the prepared update; the number of rows changed.
unsigned TopUpRaw(ThrowStatusWrapper* st, TMemberDatabase& ADatabase, TRawStatement& AUpdate, int AMemberID,
                  double AOldBalance, double ANewBalance) {
    AUpdate.Input.Set<double>(0, ANewBalance);
    AUpdate.Input.Set<ISC_LONG>(1, AMemberID);
    AUpdate.Input.Set<double>(2, AOldBalance);
    AUpdate.Statement->execute(st, ADatabase.Transaction(), AUpdate.InputMeta.get(), AUpdate.Input.Data(),
                               nullptr, nullptr);
    const auto changed = unsigned(AUpdate.Statement->getAffectedRecords(st));
    ADatabase.Transaction()->commitRetaining(st);
    return changed;
}

void BM_GuardedUpdate_Raw(benchmark::State& state, TMemberDatabase& ADatabase) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement update(st, ADatabase, "update t_Member set Balance=? where MemberID=? and Balance=?");
        TMemberPicker picker;
        for (auto _ : state) {
            const int id = picker.Next();
            double& balance = ADatabase.Balance(id);
            if (TopUpRaw(st, ADatabase, update, id, balance, balance + TopUp) != 1) {
                state.SkipWithError("no row updated");
                break;
            }
            balance += TopUp;
        }
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Reporting.

// The usual console table (plain text, so that it can be saved), then each session/raw ratio of the times
// per operation; with repetitions, of their means.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& ARuns) override {
        for (const Run& run : ARuns) {
            const bool timed = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
            if (timed && !run.error_occurred)
                FTimes[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(ARuns);
    }

    void PrintRatio(const char* ATitle, const std::string& ASession, const std::string& ARaw) const {
        const auto session = FTimes.find(ASession);
        const auto raw = FTimes.find(ARaw);
        if (session == FTimes.end() || raw == FTimes.end()) return;
        std::printf("%-40s session/raw = %.2fx (real time), %.2fx (CPU time)\n", ATitle,
                    session->second.Real / raw->second.Real, session->second.Cpu / raw->second.Cpu);
    }

private:
    struct TTimes {
        double Real = 0;
        double Cpu = 0;
    };
    std::map<std::string, TTimes> FTimes;
};

using TBenchmark = void (*)(benchmark::State&, TMemberDatabase&);

// Real time: a commit may wait for the disk, and that wait is part of what the counter feels.
void Register(const char* AName, TBenchmark ABenchmark, TMemberDatabase& ADatabase) {
    benchmark::RegisterBenchmark(AName, ABenchmark, std::ref(ADatabase))->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TMemberDatabase database;
    Register("BM_MemberRead_Session", BM_MemberRead_Session, database);
    Register("BM_MemberRead_Raw", BM_MemberRead_Raw, database);
    Register("BM_GuardedUpdate_Session", BM_GuardedUpdate_Session, database);
    Register("BM_GuardedUpdate_Raw", BM_GuardedUpdate_Raw, database);

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("member read by key:", "BM_MemberRead_Session", "BM_MemberRead_Raw");
    reporter.PrintRatio("guarded balance update + commit:", "BM_GuardedUpdate_Session",
                        "BM_GuardedUpdate_Raw");
    benchmark::Shutdown();
    return 0;
}
