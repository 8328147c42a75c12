// The session's cost over the bare Firebird interface on the two hottest paths of the counter: reading
// one member by key into its record as the card look-up does, and the guarded balance update followed by a
// commit. Each pair runs on the same connection, transaction and sequence of members; the end of the run
// prints session/raw.

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>

#include "data/anydbfirebird.h"
#include "memberdatabase.h"
#include "members/member.h"
#include "ratioreporter.h"
#include "rawfirebird.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double TopUp = 10.5;  // a multiple of 1/2, so balances stay exact and the guard compares equal

// ---------------------------------------------------------------------------------------------------------
// The benchmarks.

void BM_MemberRead_Session(benchmark::State& state, TMemberDatabase& ADatabase) {
    TAnyDBFirebird& db = ADatabase.Session();
    TMemberPicker picker;
    for (auto _ : state) {
        const int id = picker.Next();
        TMember member;
        if (!member.LoadByMemberID(db, id)) {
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TMemberDatabase database;
    RegisterMemberBenchmark("BM_MemberRead_Session", BM_MemberRead_Session, database);
    RegisterMemberBenchmark("BM_MemberRead_Raw", BM_MemberRead_Raw, database);
    RegisterMemberBenchmark("BM_GuardedUpdate_Session", BM_GuardedUpdate_Session, database);
    RegisterMemberBenchmark("BM_GuardedUpdate_Raw", BM_GuardedUpdate_Raw, database);

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("member read by key:", "BM_MemberRead_Session", "BM_MemberRead_Raw");
    reporter.PrintRatio("guarded balance update + commit:", "BM_GuardedUpdate_Session",
                        "BM_GuardedUpdate_Raw");
    benchmark::Shutdown();
    return 0;
}
