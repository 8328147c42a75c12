// The appointment book over a year and more of bookings: 20 technicians, 100 bookings on an ordinary day and
// 300 on the busy day, 50 000 in all. The day view of the busy day is to take at most 30 ms and "下一个空位"
// at most 10 ms; each is timed beside the bare queries it rests on, run through the same session.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "appointments/dayview.h"
#include "appointments/slotfinder.h"
#include "benchdatabase.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"
#include "data/paramsizelist.h"
#include "ratioreporter.h"

using namespace Qt::StringLiterals;

namespace {

// Twenty columns times BusyPerWaiter gives the 300 bookings of the busy day, and times
// OrdinaryPerWaiter the 100 of an ordinary day.
constexpr int WaiterCount = 20;
constexpr int BookingCount = 50'000;
// Starts fall at 600 + 150k minutes (10:00, 12:30, 15:00, 17:30 and 20:00). The 49 700 bookings
// left after the busy day fill exactly 497 whole ordinary days.
constexpr int OrdinaryPerWaiter = 5;  // an hour each from 10:00, with an hour and a half between
// 15 × 45 = 675 minutes, so each technician is booked from 10:00 to 21:15 without a gap, leaving
// no 90-minute hole after 10:00.
constexpr int BusyPerWaiter = 15;     // 45 minutes each from 10:00, back to back
// Compared with the running booking id, so with 50 000 bookings Fill commits retaining five times
// before its final commit.
constexpr int RowsPerCommit = 10'000;
const QDate FirstDay(2027, 1, 1);
// The ordinary-day loop skips this date, so it holds only the back-to-back bookings.
const QDate BusyDay = FirstDay.addDays(100);

QString WaiterOf(int AIndex) {
    // Index 0 gives "技师01" and index 19 gives "技师20"; the number is zero-padded to two digits.
    return u"技师"_s + QString::number(AIndex + 1).rightJustified(2, u'0');
}

QDateTime At(const QDate& ADate, int AMinute) {
    // AMinute counts from midnight of ADate, so At(BusyDay, 600) is 10:00. Adding seconds carries
    // past midnight into the following day.
    return QDateTime(ADate, QTime(0, 0)).addSecs(AMinute * 60);
}

// The whole fill runs in the constructor, so the one instance built in main is ready before any
// benchmark is registered.
class TBookingDatabase : public TBenchDatabase {
public:
    TBookingDatabase() : TBenchDatabase(u"appointments.dat"_s) { Fill(); }

    // Filled by Fill in WaiterOf order, and passed to the view and the slot finder as the list of
    // technicians.
    QStringList Waiters;

private:
    // The busy day is inserted first, so its bookings take ids 1 to 300. BM_DayView_Bare builds
    // its key list from that range.
    void Fill() {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < WaiterCount; ++i) Waiters << WaiterOf(i);
        // Every insert goes through this one transaction: it is committed retaining every
        // RowsPerCommit rows and committed for good at the end.
        TFbTransaction& transaction = Dm().IBTransaction1;
        try {
            TFbStatement waiter(Dm().IBDatabase1, transaction,
                                u"insert into t_Waiter (WaiterName) values (?)"_s);
            for (const QString& name : Waiters) waiter.Execute(transaction, {name});
            TFbStatement booking(
                Dm().IBDatabase1, transaction,
                u"insert into t_Booking (BookingID, CustomerName, CustomerPhone, WaiterName, "
                "AnyWaiter, StartTime, EndTime, HeldUntil, State, BookedBy) "
                "values (?, '李女士', '13800000000', ?, 0, ?, ?, ?, 0, '收银员001')"_s);
            TFbStatement service(
                Dm().IBDatabase1, transaction,
                u"insert into t_Booking_Service (BookingID, Seq, ServiceName, ServiceMinutes, "
                "BufferMinutes) values (?, 1, '法式美甲', ?, 0)"_s);
            // Shared by add and pre-incremented, so the first booking gets id 1. The service row
            // reuses the same id.
            int id = 0;
            const auto add = [&](const QString& AWaiter, const QDateTime& AStart, int AMinutes) {
                const QVariant start = VarFromDateTime(QDateTimeToDateTime(AStart));
                const QVariant end = VarFromDateTime(QDateTimeToDateTime(AStart.addSecs(AMinutes * 60)));
                // HeldUntil is given the end time, so each booking holds its technician exactly
                // until it finishes.
                booking.Execute(transaction, {++id, AWaiter, start, end, end});
                service.Execute(transaction, {id, AMinutes});
                if (id % RowsPerCommit == 0) transaction.CommitRetaining();
            };
            for (int w = 0; w < WaiterCount; ++w)
                for (int k = 0; k < BusyPerWaiter; ++k) add(Waiters[w], At(BusyDay, 600 + 45 * k), 45);
            // The loop ends once id reaches BookingCount. Every test of id < BookingCount stops it
            // mid-day if needed, so exactly 50 000 rows are written.
            for (QDate day = FirstDay; id < BookingCount; day = day.addDays(1)) {
                if (day == BusyDay) continue;
                for (int w = 0; w < WaiterCount && id < BookingCount; ++w)
                    for (int k = 0; k < OrdinaryPerWaiter && id < BookingCount; ++k)
                        add(Waiters[w], At(day, 600 + 150 * k), 60);
            }
            transaction.Commit();
        } catch (const TFbError& e) {
            // qFatal ends the process, so no benchmark runs on a half-filled database.
            qFatal("Cannot fill the bookings: %s", qPrintable(e.Message()));
        }
        std::fprintf(stderr, "%d bookings inserted in %.1f s\n", BookingCount,
                     double(timer.elapsed()) / 1000);
    }
};

// Each iteration loads the busy day for all 20 technicians. The view keeps its last load for the
// counters below.
void BM_DayView(benchmark::State& state, TBookingDatabase& ADatabase) {
    TDayView view;
    for (auto _ : state) {
        if (!view.Load(ADatabase.Session(), BusyDay, ADatabase.Waiters)) state.SkipWithError("not loaded");
        // The session's transaction is committed after each load, as in the bare run, so both
        // timings include the same commit.
        ADatabase.Session().CommitTrans();
    }
    state.counters["columns"] = double(view.Columns.size());
    state.counters["bookings"] = double(view.Bookings.size());
}

// The day's bookings and their services, as the view reads them, without the schedule and the columns.
void BM_DayView_Bare(benchmark::State& state, TBookingDatabase& ADatabase) {
    // Both queries go through the same session the view uses, so the ratio shows only what the
    // view adds.
    TAnyDB& db = ADatabase.Session();
    const auto day = [&] {
        // Clears the session's parameters and SQL text before each query, so only the two period
        // bounds are bound.
        db.ClearParamsAndSqlText();
        db.AddInParam(u"PeriodFrom"_s, At(BusyDay, 0));
        // The range runs from midnight up to, but not including, the next midnight, so a booking
        // starting at 00:00 of the following day is left out.
        db.AddInParam(u"PeriodTo"_s, At(BusyDay.addDays(1), 0));
    };
    int rows = 0;
    QStringList ids;
    // Keys 1 to 300 are exactly the busy day's bookings, because of the order in which Fill
    // inserts them.
    for (int id = 1; id <= WaiterCount * BusyPerWaiter; ++id) ids << QString::number(id);
    const QString keys = ids.join(u',');
    for (auto _ : state) {
        day();
        rows = db.DoSelect_DataSet(
                     u"select * from t_Booking where StartTime >= :PeriodFrom and StartTime < :PeriodTo"_s)
                   ->RecordCount();
        // The services by the keys of the day's bookings, as the view reads them.
        db.DoSelect_DataSet(u"select * from t_Booking_Service where BookingID in ("_s + keys + u")"_s);
        // One commit per iteration covers both selects.
        db.CommitTrans();
    }
    // Taken from the last iteration; for the busy day it should be 300.
    state.counters["bookings"] = rows;
}

// The busy day has no 90 minutes left for the first technician: the search goes on to the next day.
void BM_NextFreeSlot(benchmark::State& state, TBookingDatabase& ADatabase) {
    QList<TFreeSlot> found;
    // The search starts at 9:00, before the first booking at 10:00.
    const TDateTime from = QDateTimeToDateTime(At(BusyDay, 9 * 60));
    for (auto _ : state) {
        found =
            TSlotFinder::Next(ADatabase.Session(), ADatabase.Waiters, ADatabase.Waiters[0], 90, 0, from, 5);
        ADatabase.Session().CommitTrans();
    }
    // Checked once, on the result of the last iteration.
    if (found.size() != 5) state.SkipWithError("no free slot found");
}

// The held time of the two days the search reads.
void BM_NextFreeSlot_Bare(benchmark::State& state, TBookingDatabase& ADatabase) {
    TAnyDB& db = ADatabase.Session();
    for (auto _ : state) {
        // The busy day and the day after it, the two days the search reaches.
        for (const QDate& day : {BusyDay, BusyDay.addDays(1)}) {
            db.ClearParamsAndSqlText();
            db.AddInParam(u"DayStart"_s, At(day, 0));
            db.AddInParam(u"DayEnd"_s, At(day.addDays(1), 0));
            // All seeded bookings have State 0, so the state filter keeps every row of each day.
            db.DoSelect_DataSet(
                u"select WaiterName, StartTime, HeldUntil from t_Booking where StartTime >= "
                ":DayStart and StartTime < :DayEnd and State in (0, 1, 2)"_s);
        }
        db.CommitTrans();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Set up before TBookingDatabase, whose constructor runs the first statements.
    InitParamSizeList();
    // Filling happens here, once, so insert time stays out of every measurement.
    TBookingDatabase database;
    using TRun = void (*)(benchmark::State&, TBookingDatabase&);
    const std::pair<const char*, TRun> runs[] = {{"BM_DayView", BM_DayView},
                                                 {"BM_DayView_Bare", BM_DayView_Bare},
                                                 {"BM_NextFreeSlot", BM_NextFreeSlot},
                                                 {"BM_NextFreeSlot_Bare", BM_NextFreeSlot_Bare}};
    // Through std::ref, all four benchmarks share the one filled database instead of each getting
    // a copy. Wall time is used, so waits on the database are counted.
    for (const auto& [name, run] : runs)
        benchmark::RegisterBenchmark(name, run, std::ref(database))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each ratio divides the program's time by the time of the bare queries it rests on.
    reporter.PrintRatio("day view of 20 technicians, 300 bookings:", "BM_DayView", "BM_DayView_Bare",
                        "view/bare");
    reporter.PrintRatio("next free slot over 50 000 bookings:", "BM_NextFreeSlot", "BM_NextFreeSlot_Bare",
                        "search/bare");
    benchmark::Shutdown();
    return 0;
}
