// The member list among 100 000 members: the first rows of every guide node and of a keyword search,
// going back to a member far down the list after an operation, and scrolling up from there. Beside them,
// reading every member at once, which the list never does; the end of the run prints page/all.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "core/datetime.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "data/paramsizelist.h"
#include "memberdatabase.h"
#include "members/memberlistquery.h"
#include "ratioreporter.h"

using namespace Qt::StringLiterals;

namespace {

// A fixed day instead of the current one, so every run hands SelectGuide the same date and a guide
// that depends on the day selects the same members each time.
const TDateTime SomeDay = EncodeDateTime(2024, 6, 11);

// Each iteration selects the guide again and then opens the list, so the time covers both steps.
// The dataset is kept across iterations, and the rows counter reads it once after the loop, giving
// the size of the first page that the last open produced.
void BM_FirstPage(benchmark::State& state, TMemberDatabase& ADatabase, TMemberGuideData AGuide) {
    TAnyDBFirebird& db = ADatabase.Session();
    TMemberListQuery list;
    TDataSet query;
    for (auto _ : state) {
        list.SelectGuide(AGuide, SomeDay);
        if (!list.Open(db, query)) {
            // SkipWithError only marks the run as failed, so the break that follows is what leaves
            // the loop instead of opening the list again after a refusal.
            state.SkipWithError(("list refused: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
    // The row count of the first page, reported beside the time so that it can be set against the
    // whole table read by BM_AllAtOnce.
    state.counters["rows"] = query.RecordCount();
}

void BM_KeywordFirstPage(benchmark::State& state, TMemberDatabase& ADatabase, QString AKey) {
    TAnyDBFirebird& db = ADatabase.Session();
    TMemberListQuery list;
    TDataSet query;
    for (auto _ : state) {
        list.SelectKeyword(AKey);
        if (!list.Open(db, query)) {
            state.SkipWithError(("search refused: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
    state.counters["rows"] = query.RecordCount();
}

// The guide is selected once, outside the loop, with an empty TMemberGuideData, which is the same
// whole list as BM_FirstPage/all. Each iteration then only reopens the list positioned on
// AMemberID. A false result means the member was not located.
void BM_ReopenAtMember(benchmark::State& state, TMemberDatabase& ADatabase, int AMemberID) {
    TAnyDBFirebird& db = ADatabase.Session();
    TMemberListQuery list;
    TDataSet query;
    list.SelectGuide({}, SomeDay);
    for (auto _ : state) {
        if (!list.ReopenAt(db, query, AMemberID)) {
            state.SkipWithError(("member not found: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
    state.counters["rows"] = query.RecordCount();
}

// The page before the last member's, as when the cashier scrolls up from there.
void BM_FetchEarlierFromMember(benchmark::State& state, TMemberDatabase& ADatabase, int AMemberID) {
    TAnyDBFirebird& db = ADatabase.Session();
    TMemberListQuery list;
    TDataSet query;
    list.SelectGuide({}, SomeDay);
    for (auto _ : state) {
        // Reopening at the member on every iteration puts the list back on that member's page
        // before each FetchEarlier. With the timer paused around it, only the step up to the
        // earlier page is measured.
        state.PauseTiming();
        const bool located = list.ReopenAt(db, query, AMemberID);
        state.ResumeTiming();
        // The result of the reopen is tested only after the timer resumes, so a member that could
        // not be located still stops the run with an error.
        if (!located || !list.FetchEarlier(db, query)) {
            state.SkipWithError(("no earlier page: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
    state.counters["rows"] = query.RecordCount();
}

// The unnamed int is there only so that RegisterBenchmark can pass an argument the same way as for
// the others. Each iteration reads every row of t_Member, ordered by CardNo, into one dataset.
// This read is the denominator of the ratio printed at the end.
void BM_AllAtOnce(benchmark::State& state, TMemberDatabase& ADatabase, int) {
    TAnyDBFirebird& db = ADatabase.Session();
    TDataSet query;
    for (auto _ : state) {
        // Clearing first means each iteration sends only this one statement, not text and
        // parameters left over from the iteration before.
        db.ClearParamsAndSqlText();
        db.AddSqlText(u"select * from t_Member Order By CardNo"_s);
        db.DoOpen_DataSet(query);
    }
    state.counters["rows"] = query.RecordCount();
}

}  // namespace

// The Qt application object is created before anything else. Arguments that Google Benchmark does
// not recognise end the program with exit code 1 before the database is built.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // Called before TMemberDatabase is constructed and before any benchmark is registered on it.
    InitParamSizeList();
    TMemberDatabase database;
    // An empty TMemberGuideData is the node that lists every member. The other guide nodes below
    // each pass their guide type, and only the level node also passes a name.
    RegisterMemberBenchmark("BM_FirstPage/all", BM_FirstPage, database, TMemberGuideData{});
    RegisterMemberBenchmark("BM_FirstPage/level", BM_FirstPage, database,
                            TMemberGuideData{TMemberGuideType::gtMemberLevelName, u"VIP会员"_s, 0});
    RegisterMemberBenchmark("BM_FirstPage/lost", BM_FirstPage, database,
                            TMemberGuideData{TMemberGuideType::gtLost, {}, 0});
    RegisterMemberBenchmark("BM_FirstPage/birthday", BM_FirstPage, database,
                            TMemberGuideData{TMemberGuideType::gtBirthday, {}, 0});
    RegisterMemberBenchmark("BM_KeywordFirstPage/surname", BM_KeywordFirstPage, database, u"黄"_s);
    // MemberCount is the ID of the last member, and MemberCount / 2 is one halfway down; with 100
    // 000 members that is 50 000.
    RegisterMemberBenchmark("BM_ReopenAtMember/last", BM_ReopenAtMember, database, MemberCount);
    RegisterMemberBenchmark("BM_ReopenAtMember/middle", BM_ReopenAtMember, database, MemberCount / 2);
    RegisterMemberBenchmark("BM_FetchEarlierFromMember/last", BM_FetchEarlierFromMember, database,
                            MemberCount);
    // Registered directly rather than through RegisterMemberBenchmark, with wall-clock time and a
    // fixed two iterations, so the whole table is read only twice.
    benchmark::RegisterBenchmark("BM_AllAtOnce", BM_AllAtOnce, std::ref(database), 0)
        ->UseRealTime()
        ->Iterations(2);

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered names exactly, because the reporter looks up the results
    // it collected during RunSpecifiedBenchmarks by those names.
    reporter.PrintRatio("first page of all members / every member at once:", "BM_FirstPage/all",
                        "BM_AllAtOnce");
    benchmark::Shutdown();
    return 0;
}
