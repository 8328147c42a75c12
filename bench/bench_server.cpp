// The two busiest operations of a till through a Firebird server on loopback beside the embedded engine:
// the card look-up by number and the checkout confirmation. The server serves a consistent copy of the
// 100 000-member database the embedded runs use; the end of the run prints server/embedded.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <vector>

#include "checkoutfixture.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbfilecopy.h"
#include "data/firebird/firebirdconnectionparams.h"
#include "data/paramsizelist.h"
#include "memberdatabase.h"
#include "members/memberlookup.h"
#include "ratioreporter.h"
#include "serverscript.h"

using namespace Qt::StringLiterals;

namespace {

// A server of the benchmark's own on a copy of the member database (scripts/firebird-server.sh).
class TServedCopy {
public:
    explicit TServedCopy(TMemberDatabase& ADatabase) {
        QString error;
        if (!TFbFileCopy::CopyDatabase(ADatabase.Path(), FFolder.filePath(u"db.dat"_s), &error))
            qFatal("Cannot copy the database: %s", qPrintable(error));
        const QString location = RunServerScript({u"start"_s, FFolder.path()}).trimmed();
        FSession.BindIBDatabase(&FDm.IBDatabase1, &FDm.IBTransaction1);
        FSession.SetConnectionParams(TFirebirdConnectionParams::ForLocation(location));
        if (!FSession.OpenConnection())
            qFatal("Cannot reach the server at %s: %s", qPrintable(location),
                   qPrintable(FSession.LastError()));
    }
    ~TServedCopy() {
        FSession.CloseConnection();
        RunServerScript({u"stop"_s, FFolder.path()});
    }
    TServedCopy(const TServedCopy&) = delete;
    TServedCopy& operator=(const TServedCopy&) = delete;

    TAnyDBFirebird& Session() { return FSession; }

private:
    QTemporaryDir FFolder;
    TDmFirebird FDm;
    TAnyDBFirebird FSession;
};

// The look-up panel's: the card typed or swiped, by its number or code.
void BM_CardLookup(benchmark::State& state, TAnyDBFirebird* ADB) {
    TMemberPicker picker;
    TDataSet found;
    for (auto _ : state) {
        const int id = picker.Next();
        if (!TMemberLookup::OpenByCard(*ADB, found, CardNoOf(id)) || found.RecordCount() != 1 ||
            found.FieldByName(u"MemberID"_s)->AsInteger() != id) {
            state.SkipWithError(("card not found: " + ADB->LastError().toStdString()).c_str());
            break;
        }
    }
}

// The look-up on the server beside what it may cost at most, the embedded look-up and one round trip (the
// server's time), taken in turn, so that all three see the machine alike: the loopback's speed here wanders
// by several times from one minute to the next. Medians of each, in microseconds.
void BM_CardLookup_SideBySide(benchmark::State& state, TAnyDBFirebird* AServed, TAnyDBFirebird* AEmbedded) {
    using TClock = std::chrono::steady_clock;
    std::vector<double> served, embedded, roundTrip;
    TMemberPicker picker;
    TDataSet found;
    const auto microseconds = [](TClock::duration ATime) {
        return std::chrono::duration<double, std::micro>(ATime).count();
    };
    for (auto _ : state) {
        const QString card = CardNoOf(picker.Next());
        // The embedded look-up twice, the second timed: right after a wait for the network the first runs
        // slower, which would flatter the server.
        bool found1 = TMemberLookup::OpenByCard(*AEmbedded, found, card) && found.RecordCount() == 1;
        const TClock::time_point start = TClock::now();
        found1 = found1 && TMemberLookup::OpenByCard(*AEmbedded, found, card) && found.RecordCount() == 1;
        const TClock::time_point afterEmbedded = TClock::now();
        const bool timed = AServed->GetServerDateTime() != 0;
        const TClock::time_point afterRoundTrip = TClock::now();
        const bool found2 = TMemberLookup::OpenByCard(*AServed, found, card) && found.RecordCount() == 1;
        served.push_back(microseconds(TClock::now() - afterRoundTrip));
        roundTrip.push_back(microseconds(afterRoundTrip - afterEmbedded));
        embedded.push_back(microseconds(afterEmbedded - start));
        if (!found1 || !timed || !found2) {
            state.SkipWithError("card not found or no server time");
            break;
        }
    }
    const auto median = [](std::vector<double>& ATimes) {
        std::nth_element(ATimes.begin(), ATimes.begin() + qsizetype(ATimes.size() / 2), ATimes.end());
        return ATimes.empty() ? 0.0 : ATimes[ATimes.size() / 2];
    };
    const double servedMedian = median(served);
    const double embeddedMedian = median(embedded);
    const double roundTripMedian = median(roundTrip);
    state.counters["served_us"] = servedMedian;
    state.counters["embedded_us"] = embeddedMedian;
    state.counters["round_trip_us"] = roundTripMedian;
    // At or below zero, the look-up on the server costs no more than the embedded one and one round trip.
    state.counters["over_goal_us"] = servedMedian - embeddedMedian - roundTripMedian;
}

// The floor under any statement through the server: one round trip that reads no table.
void BM_ServerTime(benchmark::State& state, TAnyDBFirebird* ADB) {
    for (auto _ : state) benchmark::DoNotOptimize(ADB->GetServerDateTime());
}

void BM_Confirm(benchmark::State& state, TAnyDBFirebird* ADB, const TShop* AShop) {
    ConfirmCheckOuts(state, *ADB, *AShop);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InitParamSizeList();

    TMemberDatabase database;
    TServedCopy server(database);
    TAnyDBFirebird* embedded = &database.Session();
    TAnyDBFirebird* served = &server.Session();
    const TShop shop(database.Session());
    benchmark::RegisterBenchmark("BM_CardLookup_Embedded", BM_CardLookup, embedded)->UseRealTime();
    benchmark::RegisterBenchmark("BM_CardLookup_Server", BM_CardLookup, served)->UseRealTime();
    benchmark::RegisterBenchmark("BM_CardLookup_SideBySide", BM_CardLookup_SideBySide, served, embedded)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_ServerTime_Embedded", BM_ServerTime, embedded)->UseRealTime();
    benchmark::RegisterBenchmark("BM_ServerTime_Server", BM_ServerTime, served)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Confirm_Embedded", BM_Confirm, embedded, &shop)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Confirm_Server", BM_Confirm, served, &shop)->UseRealTime();

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("card look-up by number:", "BM_CardLookup_Server", "BM_CardLookup_Embedded",
                        "server/embedded");
    reporter.PrintRatio("one round trip (the server's time):", "BM_ServerTime_Server",
                        "BM_ServerTime_Embedded", "server/embedded");
    reporter.PrintRatio("checkout confirmation + commit:", "BM_Confirm_Server", "BM_Confirm_Embedded",
                        "server/embedded");
    benchmark::Shutdown();
    return 0;
}
