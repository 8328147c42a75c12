// The owner's ledger check over a large, sound database: 100 000 members, each given money by a recharge,
// and 200 000 paid orders with 400 000 service and 200 000 goods lines, a third of them paid by card with a
// card transaction each. The check of the whole database is to take at most 5 s; a month is timed beside
// it. Every run must find nothing; each prints the time of each of its steps.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <cstdio>
#include <vector>

#include "audit/ledgercheck.h"
#include "data/paramsizelist.h"
#include "memberdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Order ids run from 1 to 200 000. Service lines take OutIDs 2·id and 2·id + 1, and the goods line
// takes id, so no two lines share a key.
constexpr int OrderCount = 200'000;
constexpr int RowsPerCommit = 10'000;
// Each member starts with one recharge of this amount, which the member balances are worked out
// from.
constexpr double OpeningRecharge = 10'000;
const QDate FirstDay(2026, 1, 1);

TDateTime CashTimeOf(int AOrderID) {
    // Spreads orders over 365 days from the first day, at 10:00 plus id % 600 minutes. For
    // example, order 400 falls 35 days in, at 16:40; the latest time is 19:59.
    return EncodeDateTime(FirstDay.year(), 1, 1) + AOrderID % 365 + 10.0 / 24 + (AOrderID % 600) / 1440.0;
}

// The member who paid order AOrderID by card; 0 for a guest.
int PayingMemberOf(int AOrderID) {
    // Every third order is paid by card: orders 3, 6 and 9 go to members 1, 2 and 3, wrapping back
    // to member 1 after MemberCount card orders.
    return AOrderID % 3 == 0 ? (AOrderID / 3 - 1) % MemberCount + 1 : 0;
}

class TLedgerDatabase : public TBenchDatabase {
public:
    TLedgerDatabase() : TBenchDatabase(u"ledger.dat"_s) { Fill(); }

private:
    // Balances and points are worked out first, so that each member row is written once with what its
    // transactions and orders add up to.
    void Fill() {
        QElapsedTimer timer;
        timer.start();
        // Indexed by member id; slot 0 is never used.
        std::vector<double> balance(MemberCount + 1, OpeningRecharge);
        std::vector<int> points(MemberCount + 1, 0);
        TFbTransaction& transaction = Dm().IBTransaction1;
        try {
            TFbStatement order(Dm().IBDatabase1, transaction,
                               u"insert into t_Order (OrderID, MemberID, CardNo, DiscountedServiceMoney,"
                               " DiscountedGoodsMoney, DiscountedTotalMoney, PayByMemberCard, PayByCash0,"
                               " SmallChange, PayByCash1, Point, CashierName, CashDateTime)"
                               " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '收银员001', ?)"_s);
            TFbStatement service(
                Dm().IBDatabase1, transaction,
                u"insert into t_Service_Out (OutID, OutDateTime, OrderID, ServiceName, OutQty,"
                " OriginalOutPrice, DiscountedOutPrice) values (?, ?, ?, '法式美甲', 1, 100, ?)"_s);
            TFbStatement goods(
                Dm().IBDatabase1, transaction,
                u"insert into t_Goods_Out (OutID, OutDateTime, OrderID, GoodsName, OutQty,"
                " OriginalOutPrice, DiscountedOutPrice) values (?, ?, ?, '护手霜', 1, 35.5, ?)"_s);
            TFbStatement trans(
                Dm().IBDatabase1, transaction,
                u"insert into t_Member_Trans (TransID, MemberID, CardNo, TransType, TransDateTime,"
                " InMoney, AcceptMoney, PresentMoney, OutMoney, OldMoney, NewMoney, Point, OrderID,"
                " CashierName) values (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, '收银员001')"_s);
            // Shared by recharges and checkouts: the recharges take 1 to MemberCount, and checkout
            // transactions follow in order.
            int transID = 0;
            for (int id = 1; id <= MemberCount; ++id) {
                // A type-1 recharge dated a day before the earliest order time, with InMoney,
                // AcceptMoney and NewMoney equal to the recharge, OldMoney 0 and order 0.
                trans.Execute(transaction,
                              {++transID, id, CardNoOf(id), 1, VarFromDateTime(CashTimeOf(0) - 1),
                               OpeningRecharge, OpeningRecharge, 0, 0, OpeningRecharge, 0});
                if (id % RowsPerCommit == 0) transaction.CommitRetaining();
            }
            for (int id = 1; id <= OrderCount; ++id) {
                const int member = PayingMemberOf(id);
                const double rate = member > 0 ? 0.9 : 1;
                // Card orders get 10% off: services 180 and goods 31.95, so 211.95 is due. A guest
                // pays 200 + 35.5 = 235.5.
                const double services = 2 * 100 * rate, goodsMoney = 35.5 * rate, due = services + goodsMoney;
                // A card member pays everything by card. A guest's fraction becomes small change:
                // 235.5 gives 0.5 change and 235 in cash.
                const double card = member > 0 ? due : 0, smallChange = member > 0 ? 0 : std::fmod(due, 1.0);
                const QVariant when = VarFromDateTime(CashTimeOf(id));
                // PayByCash0 is what the card leaves unpaid, and PayByCash1 is that less the small
                // change. Points are the whole part of the amount due.
                order.Execute(transaction,
                              {id, member, member > 0 ? CardNoOf(member) : QString(), services, goodsMoney,
                               due, card, due - card, smallChange, due - card - smallChange, int(due), when});
                // Two service lines at 100 each (discounted for members), which make up the
                // services total above.
                for (int line = 0; line < 2; ++line)
                    service.Execute(transaction, {id * 2 + line, when, id, 100 * rate});
                goods.Execute(transaction, {id, when, id, 35.5 * rate});
                if (member > 0) {
                    const double before = balance[size_t(member)];
                    balance[size_t(member)] -= card;
                    points[size_t(member)] += int(due);
                    // A type-3 checkout transaction, with the balance before and after this order,
                    // so each member's chain of OldMoney and NewMoney connects.
                    trans.Execute(transaction, {++transID, member, CardNoOf(member), 3, when, 0, 0, card,
                                                before, balance[size_t(member)], id});
                }
                if (id % RowsPerCommit == 0) transaction.CommitRetaining();
            }
            // Member rows come last, once their balances and points are final. Their columns are
            // looked up by placeholder name, so MemberRow's column order need not be known here.
            TFbStatement memberRow(Dm().IBDatabase1, transaction, InsertMemberSql);
            const qsizetype balanceColumn = memberRow.PlaceholderNames().indexOf(u"Balance"_s);
            const qsizetype pointColumn = memberRow.PlaceholderNames().indexOf(u"Point"_s);
            for (int id = 1; id <= MemberCount; ++id) {
                QVariantList row = MemberRow(id);
                row[balanceColumn] = balance[size_t(id)];
                row[pointColumn] = points[size_t(id)];
                memberRow.Execute(transaction, row);
                if (id % RowsPerCommit == 0) transaction.CommitRetaining();
            }
            transaction.Commit();
        } catch (const TFbError& e) {
            qFatal("Cannot fill the ledger: %s", qPrintable(e.Message()));
        }
        std::fprintf(stderr, "%d members and %d orders inserted in %.1f s\n", MemberCount, OrderCount,
                     double(timer.elapsed()) / 1000);
    }
};

// The time each step of a run took, so that the slow one shows; the counting before the first step is
// "清点".
class TStepTimes {
public:
    // Restarts the text and the clock for one run. Each call of the returned callback closes the
    // current step's lap and names the next step.
    TLedgerCheckProgress Start() {
        FText.clear();
        FStep = u"清点"_s;
        FTimer.start();
        return [this](int, int, const QString& AStep) {
            Lap(AStep);
            return true;
        };
    }
    // Closes the last step's lap. The step name is cleared, so a late callback would start an
    // unnamed lap.
    QString Finish() {
        Lap({});
        return FText;
    }

private:
    void Lap(const QString& ANextStep) {
        // Appends two spaces, the step name and its milliseconds, then restarts the timer, for
        // example "  清点 12 ms".
        FText += u"  %1 %2 ms"_s.arg(FStep).arg(FTimer.restart());
        FStep = ANextStep;
    }

    QElapsedTimer FTimer;
    QString FStep;
    QString FText;
};

// An empty period checks the whole database; a set period checks only that span.
void BM_LedgerCheck(benchmark::State& state, TLedgerDatabase& ADatabase,
                    std::optional<TReportPeriod> APeriod) {
    TLedgerCheckResult result;
    TStepTimes steps;
    for (auto _ : state) {
        // Start is called anew each iteration, so each printed line shows only that run's steps.
        result = TLedgerCheck::Run(ADatabase.Session(), APeriod, steps.Start());
        std::fprintf(stderr, "%s:%s\n", APeriod ? "month" : "whole", qPrintable(steps.Finish()));
    }
    // Only the last run's result is judged. Any finding skips the benchmark with the check's
    // summary.
    if (!result.Sound()) state.SkipWithError(result.Summary().toStdString().c_str());
    state.counters["members"] = result.MemberCount;
    state.counters["orders"] = result.OrderCount;
    state.counters["transactions"] = result.TransCount;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InitParamSizeList();
    TLedgerDatabase database;
    // The month runs from January 1 to January 31: one month on gives February 1, and one day back
    // gives the last day of January.
    const std::optional<TReportPeriod> whole,
        month = TReportPeriod{FirstDay, FirstDay.addMonths(1).addDays(-1)};
    // Three fixed iterations each, so each period prints three lines of step times.
    for (const auto& [name, period] :
         {std::pair{"BM_LedgerCheck_Whole", whole}, {"BM_LedgerCheck_Month", month}})
        benchmark::RegisterBenchmark(name, BM_LedgerCheck, std::ref(database), period)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
