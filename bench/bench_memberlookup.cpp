// The member look-ups of the counter among 100 000 members: by the card swiped or typed (its number or its
// code), and the keyword search over seven columns. Beside each, the same query bare through the Firebird
// interface (for the keyword, the search of every member the program did before it kept a search index);
// the end of the run prints session/raw.

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>

#include "core/ansi.h"
#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "data/paramsizelist.h"
#include "memberdatabase.h"
#include "members/memberlookup.h"
#include "members/membersearchindex.h"
#include "ratioreporter.h"
#include "rawfirebird.h"

using namespace Qt::StringLiterals;

namespace {

using TCardOf = QString (*)(int);

// Wide enough for every card and "%key%" searched here.
constexpr unsigned SearchTextBytes = 64;

const char* const CardSql = "select * from t_Member where CardNo=? or CardCode=?";
const char* const KeywordSql =
    "select * from t_Member where MemberName like ? escape '\\' or CardCode like ? escape '\\'"
    " or CardNo like ? escape '\\' or MemberLevelName like ? escape '\\'"
    " or IdentityCardNumber like ? escape '\\' or MobileNumber like ? escape '\\'"
    " or MemberRemarks like ? escape '\\' plan (t_Member natural) order by CardNo";

void SetEveryInput(TMessage& AInput, const QByteArray& AText) {
    for (unsigned i = 0; i < AInput.Count(); ++i) AInput.SetText(i, AText);
}

void BM_Card_Session(benchmark::State& state, TMemberDatabase& ADatabase, TCardOf ACardOf) {
    TAnyDBFirebird& db = ADatabase.Session();
    TDataSet query;
    TMemberPicker picker;
    for (auto _ : state) {
        const int id = picker.Next();
        const bool opened = TMemberLookup::OpenByCard(db, query, ACardOf(id));
        if (!opened || query.RecordCount() != 1 || query.FieldByName(u"MemberID"_s)->AsInteger() != id) {
            state.SkipWithError(("member not found: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
}

void BM_Card_Raw(benchmark::State& state, TMemberDatabase& ADatabase, TCardOf ACardOf) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement select(st, ADatabase, CardSql, SearchTextBytes);
        TMemberPicker picker;
        for (auto _ : state) {
            const int id = picker.Next();
            SetEveryInput(select.Input, Ansi::Encode(ACardOf(id)));
            const std::vector<TPlainMember> found = FetchMembers(st, ADatabase, select);
            if (found.size() != 1 || found.front().MemberID != id) {
                state.SkipWithError("member not found");
                break;
            }
        }
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

void BM_Keyword_Session(benchmark::State& state, TMemberDatabase& ADatabase, QString AKey) {
    TAnyDBFirebird& db = ADatabase.Session();
    TDataSet query;
    // The connection's first search reads every member into the search index (BM_SearchIndex_Build).
    db.CommitTrans();
    TMemberLookup::OpenByKeyword(db, query, AKey);
    for (auto _ : state) {
        // Each search in a transaction of its own, as the till's units of work end theirs.
        db.CommitTrans();
        if (!TMemberLookup::OpenByKeyword(db, query, AKey)) {
            state.SkipWithError(("search refused: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
    state.counters["members"] = query.RecordCount();
}

// A search after a member was written and committed, as after a checkout: the search's copy of the members
// is brought up to date first.
void BM_Keyword_AfterWrite(benchmark::State& state, TMemberDatabase& ADatabase, QString AKey) {
    TAnyDBFirebird& db = ADatabase.Session();
    TDataSet query;
    db.CommitTrans();
    TMemberLookup::OpenByKeyword(db, query, AKey);
    TMemberPicker picker;
    for (auto _ : state) {
        db.ClearParamsAndSqlText();
        db.AddSqlText(u"update t_Member set Point=Point+1 where MemberID=:MemberID"_s);
        db.AddInParam(u"MemberID"_s, picker.Next());
        if (!db.DoUpdate() || !db.CommitTrans() || !TMemberLookup::OpenByKeyword(db, query, AKey)) {
            state.SkipWithError(("search refused: " + db.LastError().toStdString()).c_str());
            break;
        }
    }
    state.counters["members"] = query.RecordCount();
}

void BM_Keyword_Raw(benchmark::State& state, TMemberDatabase& ADatabase, QString AKey) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement select(st, ADatabase, KeywordSql, SearchTextBytes);
        std::vector<TPlainMember> found;
        for (auto _ : state) {
            SetEveryInput(select.Input, Ansi::Encode(u'%' + AKey + u'%'));
            found = FetchMembers(st, ADatabase, select);
        }
        state.counters["members"] = double(found.size());
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

// What the first keyword search of a connection adds: reading every member into its copy.
void BM_SearchIndex_Build(benchmark::State& state, TMemberDatabase& ADatabase) {
    for (auto _ : state) {
        TMemberSearchIndex index;
        if (!index.Refresh(ADatabase.Session())) {
            state.SkipWithError(ADatabase.Session().LastError().toStdString().c_str());
            break;
        }
    }
}

// The keys of the keyword search: a surname (1 % of the members), digits in a few cards, and nothing.
const struct {
    const char* Session;
    const char* Raw;
    const char* Title;
    QString Key;
} Keywords[] = {
    {"BM_Keyword_Session/surname", "BM_Keyword_Raw/surname", "keyword, a surname:", u"黄"_s},
    {"BM_Keyword_Session/digits", "BM_Keyword_Raw/digits", "keyword, digits of a few cards:", u"8888"_s},
    {"BM_Keyword_Session/nothing", "BM_Keyword_Raw/nothing", "keyword, no member:", u"查无此人"_s},
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    InitParamSizeList();
    TMemberDatabase database;
    RegisterMemberBenchmark("BM_CardByNumber_Session", BM_Card_Session, database, CardNoOf);
    RegisterMemberBenchmark("BM_CardByNumber_Raw", BM_Card_Raw, database, CardNoOf);
    RegisterMemberBenchmark("BM_CardByCode_Session", BM_Card_Session, database, CardCodeOf);
    RegisterMemberBenchmark("BM_CardByCode_Raw", BM_Card_Raw, database, CardCodeOf);
    for (const auto& k : Keywords) {
        RegisterMemberBenchmark(k.Session, BM_Keyword_Session, database, k.Key);
        RegisterMemberBenchmark(k.Raw, BM_Keyword_Raw, database, k.Key);
    }

    RegisterMemberBenchmark("BM_Keyword_AfterWrite/surname", BM_Keyword_AfterWrite, database,
                            Keywords[0].Key);
    RegisterMemberBenchmark("BM_SearchIndex_Build", BM_SearchIndex_Build, database);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("card look-up by number:", "BM_CardByNumber_Session", "BM_CardByNumber_Raw");
    reporter.PrintRatio("card look-up by code:", "BM_CardByCode_Session", "BM_CardByCode_Raw");
    for (const auto& k : Keywords) reporter.PrintRatio(k.Title, k.Session, k.Raw);
    benchmark::Shutdown();
    return 0;
}
