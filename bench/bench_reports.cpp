// The two reports over a year of a busy salon: 200 000 paid orders with 400 000 service and 200 000 goods
// lines by 30 technicians, and 20 000 recharges. Each report is read through the program as its window reads
// it before showing (the business report: money by day and the first page of each list, dressed; the
// commission report: the order keys of the period, the line sums, priced from the catalogue, in the grids'
// datasets) beside the same statements run bare on the Firebird interface with the same sums done on plain
// structs; the end of the run prints program/raw. The commission report runs twice: reading the lines, as
// before the past months are summed, and reading the kept month sums after (the summing is timed too),
// always beside the raw grouping of the lines.

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "benchdatabase.h"
#include "captions/langdatasetman_forres.h"
#include "data/dataset/dataset.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"
#include "data/paramsizelist.h"
#include "model/goods.h"
#include "model/service.h"
#include "ratioreporter.h"
#include "rawfirebird.h"
#include "reports/businessreport.h"
#include "reports/commissionreport.h"
#include "reports/salessummary.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int OrderCount = 200'000;
constexpr int RechargeCount = 20'000;
constexpr int WaiterCount = 30;
constexpr int ItemCount = 20;
constexpr int RowsPerCommit = 10'000;
const QDate FirstDay(2026, 1, 1);
constexpr int DayCount = 365;

// The index is reduced modulo the 30 technicians and padded to two digits with '0', so index 31
// gives 31 % 30 + 1 = 2, shown as the prefix followed by "02".
QString WaiterOf(int AIndex) {
    return u"技师%1"_s.arg(AIndex % WaiterCount + 1, 2, 10, QChar(u'0'));
}
// Reduced modulo the 20 catalogue items and not padded: index 39 gives 39 % 20 + 1 = 20.
QString ServiceOf(int AIndex) {
    return u"美甲项目%1"_s.arg(AIndex % ItemCount + 1);
}
QString GoodsOf(int AIndex) {
    return u"护理商品%1"_s.arg(AIndex % ItemCount + 1);
}
// Orders spread evenly over the year's opening hours, 10:00 to 22:00.
TDateTime CashTimeOf(int AOrderID) {
    const int day = AOrderID % DayCount;
    const double hour = 10 + 12.0 * (AOrderID / DayCount) / (OrderCount / DayCount + 1);
    return EncodeDateTime(FirstDay.year(), 1, 1) + day + hour / 24;
}

// One receipt text, stored as a blob in the Bill column of every order.
const QString Receipt =
    u"          指甲小屋\r\n单号：000001\r\n------------------------------\r\n项目     数量  价格   金额\r\n"
    "法式美甲   1  128.00  128.00\r\n护手霜     1   35.00   35.00\r\n------------------------------\r\n"
    "合计：163.00\r\n现金支付：163.00\r\n收银员：收银员001\r\n      *谢谢您的光临*\r\n"_s;

// The year's orders, lines and recharges; a catalogue of 20 services and 20 goods, one service missing
// from it as if deleted since.
class TSalesDatabase : public TBenchDatabase {
public:
    // The catalogue skips the service at index 19, so lines named by ServiceOf with an index of 19
    // modulo 20 find no entry in it. Captions are loaded before Fill, and all the sales are in the
    // database by the time the constructor returns.
    TSalesDatabase() : TBenchDatabase(u"sales.dat"_s) {
        for (int i = 0; i < ItemCount; ++i) {
            if (i != ItemCount - 1) {
                TService* service = Services.AddNew();
                service->ServiceName = ServiceOf(i);
                service->ServicePrice = 80 + i;
                service->Commission = 8 + i % 5;
                service->MarkedCommission = 12 + i % 5;
                service->OvertimeCommission = 10 + i % 5;
            }
            TGoods* goods = Goods.AddNew();
            goods->GoodsName = GoodsOf(i);
            goods->OutPrice = 30 + i;
            goods->Commission = 2 + i % 3;
        }
        Captions.LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s);
        Fill();
    }

    TServiceList Services;
    TGoodsList Goods;
    TLangDataSetMan_ForRes Captions;

private:
    // Every insert runs through one transaction, committed-retaining after each 10 000 orders and
    // committed once at the end. Any Firebird error stops the program. The elapsed time is then
    // printed to stderr.
    void Fill() {
        QElapsedTimer timer;
        timer.start();
        TFbTransaction& transaction = Dm().IBTransaction1;
        try {
            TFbStatement order(
                Dm().IBDatabase1, transaction,
                u"insert into t_Order (OrderID, MemberID, CardNo, MemberName, OriginalServiceMoney,"
                " OriginalGoodsMoney, DiscountedServiceMoney, DiscountedGoodsMoney,"
                " OriginalTotalMoney, CuttedTotalMoney, DiscountedTotalMoney, PayByMemberCard,"
                " PayByCash0, SmallChange, PayByCash1, Point, AcceptMoney, BackMoney, Bill,"
                " CashierName, CashDateTime) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                " ?, ?, ?, ?, ?, ?)"_s);
            TFbStatement service(
                Dm().IBDatabase1, transaction,
                u"insert into t_Service_Out (OutID, OutDateTime, OrderID, ServiceName, OutQty,"
                " OriginalOutPrice, DiscountedOutPrice, WaiterName, CashierName, DianZhong,"
                " JiaBang) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
            TFbStatement goods(Dm().IBDatabase1, transaction,
                               u"insert into t_Goods_Out (OutID, OutDateTime, OrderID, GoodsName, OutQty,"
                               " OriginalOutPrice, DiscountedOutPrice, WaiterName, CashierName)"
                               " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
            TFbStatement recharge(
                Dm().IBDatabase1, transaction,
                u"insert into t_Member_Trans (TransID, MemberID, MemberName, TransType,"
                " TransDateTime, InMoney, AcceptMoney, PresentMoney, OutMoney, OldMoney,"
                " NewMoney, CashierName, CardNo) values (?, ?, ?, 1, ?, ?, ?, ?, 0, 0, ?, ?, ?)"_s);
            const QVariant bill = TextBlob(Receipt);
            for (int id = 1; id <= OrderCount; ++id) {
                // Every third order belongs to a member. A non-member pays the 235 total in cash.
                // A member gets 10 % off, 211.5, paid entirely by card, with 211 points. With
                // these amounts fmod always gives a small change of 0.
                const bool member = id % 3 == 0;
                const double services = 2 * 100.0, goodsMoney = 35, total = services + goodsMoney;
                const double discounted = member ? total * 0.9 : total;
                const double card = member ? discounted : 0, cash0 = discounted - card;
                const double smallChange = std::fmod(cash0, 1.0);
                const QVariant when = VarFromDateTime(CashTimeOf(id));
                // For member orders the member ID is the order ID modulo 5 000, and the card
                // number is that ID padded to six digits. Order 3, for instance, gets member 3 and
                // card "000003".
                order.Execute(transaction, {id,
                                            member ? id % 5000 : 0,
                                            member ? u"%1"_s.arg(id % 5000, 6, 10, QChar(u'0')) : QString(),
                                            member ? u"会员%1"_s.arg(id % 5000) : QString(),
                                            services,
                                            goodsMoney,
                                            member ? services * 0.9 : services,
                                            member ? goodsMoney * 0.9 : goodsMoney,
                                            total,
                                            total - discounted,
                                            discounted,
                                            card,
                                            cash0,
                                            smallChange,
                                            cash0 - smallChange,
                                            int(discounted),
                                            cash0 - smallChange,
                                            0,
                                            bill,
                                            u"收银员001"_s,
                                            when});
                for (int line = 0; line < 2; ++line) {
                    const int outID = id * 2 + line;
                    const int pick = id * 7 + line * 3;
                    const QVariant flag = id % 50 == 0 ? QVariant() : QVariant(pick % 5 == 0 ? 1 : 0);
                    service.Execute(transaction, {outID, when, id, ServiceOf(pick), 1, 100, member ? 90 : 100,
                                                  WaiterOf(id + line), u"收银员001"_s, flag,
                                                  QVariant(pick % 10 == 1 ? 1 : 0)});
                }
                // One goods line per order, whose OutID is the order's own ID and whose technician
                // is the one at index id × 3.
                goods.Execute(transaction, {id, when, id, GoodsOf(id), 1, 35, member ? 31.5 : 35,
                                            WaiterOf(id * 3), u"收银员001"_s});
                // A retaining commit every 10 000 orders, so 20 over the year.
                if (id % RowsPerCommit == 0) transaction.CommitRetaining();
            }
            // Recharges put in 500 to 900 in cash, plus a bonus of 100 on odd IDs. Their times
            // reuse the order times of ID × 10 modulo 200 000, which spreads them over the year
            // too.
            for (int id = 1; id <= RechargeCount; ++id) {
                const double cash = 500 + id % 5 * 100, bonus = id % 2 ? 100 : 0;
                recharge.Execute(transaction, {id, id % 5000, u"会员%1"_s.arg(id % 5000),
                                               VarFromDateTime(CashTimeOf(id * 10 % OrderCount)),
                                               cash + bonus, cash, bonus, cash + bonus, u"收银员001"_s,
                                               u"%1"_s.arg(id % 5000, 6, 10, QChar(u'0'))});
            }
            transaction.Commit();
        } catch (const TFbError& e) {
            qFatal("Cannot fill the sales: %s", qPrintable(e.Message()));
        }
        // The 600 000 lines are the two service lines and one goods line of each order.
        std::fprintf(stderr, "%d orders, %d lines and %d recharges inserted in %.1f s\n", OrderCount,
                     OrderCount * 3, RechargeCount, double(timer.elapsed()) / 1000);
    }
};

// The period runs from FirstDay to the day ADays − 1 later, so 31 days cover January 1 to January
// 31.
TReportPeriod PeriodOf(int ADays) {
    return {FirstDay, FirstDay.addDays(ADays - 1)};
}

// Each iteration loads the totals, per-day amounts and first pages, then dresses them with the
// captions, as the window does before showing. The order count comes from the last load.
void BM_Business_Session(benchmark::State& state, TSalesDatabase& ADatabase, int ADays) {
    TBusinessReport report;
    for (auto _ : state) {
        if (!report.Load(ADatabase.Session(), PeriodOf(ADays))) {
            state.SkipWithError(ADatabase.Session().LastError().toStdString().c_str());
            break;
        }
        report.Dress(ADatabase.Captions);
    }
    state.counters["orders"] = report.Totals().OrderCount;
}

// The same function measures the commission report both before and after the months are summed;
// only its place in the run order tells the two apart. Each iteration loads the lines priced from
// the catalogue and fills the grids' datasets at list price.
void BM_Commission_Session(benchmark::State& state, TSalesDatabase& ADatabase, int ADays) {
    TCommissionReport report;
    for (auto _ : state) {
        if (!report.Load(ADatabase.Session(), PeriodOf(ADays), ADatabase.Services, ADatabase.Goods)) {
            state.SkipWithError(ADatabase.Session().LastError().toStdString().c_str());
            break;
        }
        report.FillDataSets(TCommissionPrice::ListPrice, ADatabase.Captions);
    }
    state.counters["lines"] = double(report.ServiceLines().size() + report.GoodsLines().size());
}

// The reports' statements as the session sends them, placeholders by position.
const char* const OrderDaysSql =
    "select cast(CashDateTime as date) as CashDay, count(*), sum(OriginalServiceMoney),"
    " sum(OriginalGoodsMoney), sum(CuttedTotalMoney), sum(SmallChange), sum(PayByMemberCard),"
    " sum(PayByCash1) from t_Order"
    " where CashDateTime >= ? and CashDateTime < ? group by 1";
const char* const RechargeDaysSql =
    "select cast(TransDateTime as date) as TransDay, count(*), sum(InMoney), sum(AcceptMoney),"
    " sum(PresentMoney) from t_Member_Trans"
    " where TransDateTime >= ? and TransDateTime < ? and TransType = 1 group by 1";
// The first page of each list.
const char* const OrdersSql =
    "select first 200 skip 0 OrderID, CashDateTime, CardNo, MemberName, OriginalServiceMoney,"
    " OriginalGoodsMoney, OriginalTotalMoney, CuttedTotalMoney, DiscountedTotalMoney, PayByMemberCard,"
    " SmallChange, PayByCash1, Point, CashierName from t_Order"
    " where CashDateTime >= ? and CashDateTime < ? order by CashDateTime";
const char* const RechargesSql =
    "select first 200 skip 0 TransID, TransDateTime, CardNo, MemberName, InMoney, AcceptMoney,"
    " PresentMoney, NewMoney, CashierName from t_Member_Trans"
    " where TransDateTime >= ? and TransDateTime < ? and TransType = 1 order by TransDateTime";

// The lowest and highest order ID paid within the period, and how many orders were paid in it.
const char* const KeyBoundsSql =
    "select min(OrderID), max(OrderID), count(*) from t_Order where CashDateTime >= ? and CashDateTime < ?";
// The orders whose IDs fall between those bounds but that were not paid in the period, up to 1 000
// of them in key order.
const char* const OtherKeysSql =
    "select first 1000 OrderID from t_Order where OrderID between ? and ?"
    " and (CashDateTime is null or CashDateTime < ? or CashDateTime >= ?) order by OrderID";
// %1 picks the lines of the period's orders: by the runs of their keys (the year's orders leave one run) or,
// when the orders' keys are scattered as the month's are here, by joining the lines to the orders.
const char* const ServiceSql =
    "select l.WaiterName, l.ServiceName as ItemName, l.DianZhong, l.JiaBang, sum(l.OutQty) as SumQty,"
    " sum(l.OutQty * l.OriginalOutPrice) as ListMoney, sum(l.OutQty * l.DiscountedOutPrice) as "
    "DiscountedMoney"
    " from %1 group by 1, 2, 3, 4";
const char* const GoodsSql =
    "select l.WaiterName, l.GoodsName as ItemName, sum(l.OutQty) as SumQty,"
    " sum(l.OutQty * l.OriginalOutPrice) as ListMoney, sum(l.OutQty * l.DiscountedOutPrice) as "
    "DiscountedMoney"
    " from %1 group by 1, 2";
// Past either limit, KeyRunsOfPeriod returns no runs, and the lines are picked by joining them to
// the orders instead.
constexpr int MostKeyRuns = 20;
constexpr int MostOtherKeys = 1000;

// The whole days and the fraction of a day are split apart. The date is the day count shifted by
// IscDateOffset, and the time is the fraction scaled to IscTimeUnitsPerDay and rounded, so noon
// gives half a day's units.
ISC_TIMESTAMP IscTimestamp(TDateTime AValue) {
    const double day = std::floor(AValue);
    return {ISC_DATE(day + IscDateOffset), ISC_TIME(std::llround((AValue - day) * IscTimeUnitsPerDay))};
}

// Runs ASelect with the input it holds and hands every row to AOnRow.
template <class TOnRow>
void Fetch(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, TRawStatement& ASelect, TOnRow AOnRow) {
    // The cursor uses the input already set on ASelect. Every row is fetched into the same output
    // buffer, so AOnRow must copy whatever it keeps before the next row overwrites it.
    Firebird::IResultSet* cursor =
        ASelect.Statement->openCursor(st, ADatabase.Transaction(), ASelect.InputMeta.get(),
                                      ASelect.Input.Data(), ASelect.OutputMeta.get(), 0);
    while (cursor->fetchNext(st, ASelect.Output.Data()) == Firebird::IStatus::RESULT_OK)
        AOnRow(ASelect.Output);
    cursor->close(st);
}

// Runs ASelect over the period, its first two placeholders, and hands every row to AOnRow.
template <class TOnRow>
void FetchPeriod(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, TRawStatement& ASelect,
                 const TReportPeriod& APeriod, TOnRow AOnRow) {
    // Only placeholders 0 and 1 are set here; any others keep the values they had.
    ASelect.Input.Set(0, IscTimestamp(APeriod.Begin()));
    ASelect.Input.Set(1, IscTimestamp(APeriod.End()));
    Fetch(st, ADatabase, ASelect, AOnRow);
}

// The columns of OrdersSql in select order. The brace initialisation in BM_Business_Raw relies on
// the members being declared in that same order.
struct TPlainOrder {
    int OrderID = 0;
    TDateTime CashDateTime = 0;
    QString CardNo, MemberName;
    double Service = 0, Goods = 0, Total = 0, Discount = 0, Due = 0, Card = 0, SmallChange = 0, Cash = 0;
    int Point = 0;
    QString CashierName;
};

// The columns of RechargesSql in select order, filled by brace initialisation in the same way.
struct TPlainRecharge {
    int TransID = 0;
    TDateTime TransDateTime = 0;
    QString CardNo, MemberName;
    double InMoney = 0, AcceptMoney = 0, PresentMoney = 0, NewMoney = 0;
    QString CashierName;
};

// The four statements are prepared once, outside the loop. Each iteration recomputes the totals
// and a per-day cash sum from the two grouped queries, then copies the first page of each list
// into plain structs.
void BM_Business_Raw(benchmark::State& state, TSalesDatabase& ADatabase, int ADays) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement orderDays(st, ADatabase, OrderDaysSql);
        TRawStatement rechargeDays(st, ADatabase, RechargeDaysSql);
        TRawStatement orders(st, ADatabase, OrdersSql);
        TRawStatement recharges(st, ADatabase, RechargesSql);
        TBusinessTotals totals;
        for (auto _ : state) {
            const TReportPeriod period = PeriodOf(ADays);
            // The period's first day as a whole day number. dayOf turns a row's ISC_DATE into a
            // zero-based index, so January 3 maps to 2.
            const int firstDay = int(std::floor(period.Begin()));
            std::vector<TPlainOrder> orderRows;
            std::vector<TPlainRecharge> rechargeRows;
            std::vector<double> days(size_t(period.DayCount()));
            totals = {};
            const auto dayOf = [&](const TMessage& ARow) {
                return size_t(int(ARow.Get<ISC_DATE>(0)) - IscDateOffset - firstDay);
            };
            FetchPeriod(st, ADatabase, orderDays, period, [&](const TMessage& ARow) {
                totals.OrderCount += int(ARow.Get<ISC_INT64>(1));
                totals.ServiceMoney += ARow.Get<double>(2);
                totals.GoodsMoney += ARow.Get<double>(3);
                totals.Discount += ARow.Get<double>(4);
                totals.SmallChange += ARow.Get<double>(5);
                totals.PaidByCard += ARow.Get<double>(6);
                totals.PaidInCash += ARow.Get<double>(7);
                // The day's cash is the orders' PayByCash1 plus, in the next query, the recharges'
                // AcceptMoney.
                days[dayOf(ARow)] += ARow.Get<double>(7);
            });
            FetchPeriod(st, ADatabase, rechargeDays, period, [&](const TMessage& ARow) {
                totals.RechargeCount += int(ARow.Get<ISC_INT64>(1));
                totals.Recharged += ARow.Get<double>(2);
                totals.RechargeCash += ARow.Get<double>(3);
                totals.BonusGiven += ARow.Get<double>(4);
                days[dayOf(ARow)] += ARow.Get<double>(3);
            });
            FetchPeriod(st, ADatabase, orders, period, [&](const TMessage& ARow) {
                orderRows.push_back({ARow.Get<ISC_LONG>(0), ARow.Timestamp(1), ARow.Varchar(2),
                                     ARow.Varchar(3), ARow.Get<double>(4), ARow.Get<double>(5),
                                     ARow.Get<double>(6), ARow.Get<double>(7), ARow.Get<double>(8),
                                     ARow.Get<double>(9), ARow.Get<double>(10), ARow.Get<double>(11),
                                     ARow.Get<ISC_LONG>(12), ARow.Varchar(13)});
            });
            FetchPeriod(st, ADatabase, recharges, period, [&](const TMessage& ARow) {
                rechargeRows.push_back({ARow.Get<ISC_LONG>(0), ARow.Timestamp(1), ARow.Varchar(2),
                                        ARow.Varchar(3), ARow.Get<double>(4), ARow.Get<double>(5),
                                        ARow.Get<double>(6), ARow.Get<double>(7), ARow.Varchar(8)});
            });
        }
        state.counters["orders"] = totals.OrderCount;
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

// The runs of keys of the period's orders as the report finds them; none when the lines are joined to the
// orders instead.
QStringList KeyRunsOfPeriod(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, TRawStatement& ABounds,
                            TRawStatement& AOthers, const TReportPeriod& APeriod) {
    // The bounds and count come first. Then each key in the range that belongs to another period
    // closes the run before it and starts a new one after it. For bounds 10 to 20 with other keys
    // 13 and 17, the runs are 10–12, 14–16 and 18–20.
    ISC_LONG low = 0, high = 0;
    ISC_INT64 count = 0;
    FetchPeriod(st, ADatabase, ABounds, APeriod, [&](const TMessage& ARow) {
        low = ARow.Get<ISC_LONG>(0);
        high = ARow.Get<ISC_LONG>(1);
        count = ARow.Get<ISC_INT64>(2);
    });
    AOthers.Input.Set(0, low);
    AOthers.Input.Set(1, high);
    AOthers.Input.Set(2, IscTimestamp(APeriod.Begin()));
    AOthers.Input.Set(3, IscTimestamp(APeriod.End()));
    QStringList runs;
    ISC_LONG first = low;
    int otherCount = 0;
    // A run whose first key is past its last is dropped. This happens when two other keys are
    // adjacent, or when the first or last key in the range is one of them.
    const auto addRun = [&runs](ISC_LONG AFirst, ISC_LONG ALast) {
        if (AFirst <= ALast) runs << u"l.OrderID between %1 and %2"_s.arg(AFirst).arg(ALast);
    };
    Fetch(st, ADatabase, AOthers, [&](const TMessage& ARow) {
        addRun(first, ARow.Get<ISC_LONG>(0) - 1);
        first = ARow.Get<ISC_LONG>(0) + 1;
        ++otherCount;
    });
    addRun(first, high);
    const bool fewRuns = otherCount < MostOtherKeys && runs.size() <= MostKeyRuns;
    // Runs are returned only when the period's orders and the other keys together fill the whole
    // range without gaps, and there are few enough of them. The year's orders give one run, 1 to
    // 200 000. The month hits the 1 000-key cap, so it gets no runs.
    return count + otherCount == ISC_INT64(high) - low + 1 && fewRuns ? runs : QStringList();
}

// The "from" and "where" that pick the lines of ALineTable of the period's orders.
std::string LinesOfPeriod(const char* ALineTable, const QStringList& AKeyRuns, const TReportPeriod& APeriod) {
    // With runs, the line table alone is filtered by key ranges, and the statement takes no input.
    // Otherwise the lines are joined to the orders with the period as two placeholders. The join
    // text changes above 92 days, which is the case for the year to 12-13, whose thousands of
    // other keys also leave it without runs.
    const QString table = QString::fromLatin1(ALineTable);
    if (!AKeyRuns.isEmpty()) return (table + u" l where "_s + AKeyRuns.join(u" or "_s)).toStdString();
    const QString join =
        APeriod.DayCount() <= 92 ? u"l.OrderID = o.OrderID + 0"_s : u"l.OrderID + 0 = o.OrderID + 0"_s;
    return u"t_Order o join %1 l on %2 where o.CashDateTime >= ? and o.CashDateTime < ?"_s.arg(table, join)
        .toStdString();
}

// The line statements, prepared once as the session's statement cache does.
class TLineStatements {
public:
    // The full SQL text, with the lines substituted for %1, is the map key. A statement is
    // prepared the first time its text is asked for and reused on every later iteration with the
    // same text.
    TRawStatement& Of(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, const char* ASql,
                      const std::string& ALines) {
        const std::string sql = QString::fromLatin1(ASql).arg(QString::fromStdString(ALines)).toStdString();
        auto& statement = FStatements[sql];
        if (!statement) statement = std::make_unique<TRawStatement>(st, ADatabase, sql.c_str());
        return *statement;
    }

private:
    std::map<std::string, std::unique_ptr<TRawStatement>> FStatements;
};

// Runs a line statement, which takes the period when it joins the lines to the orders.
template <class TOnRow>
void FetchLines(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, TRawStatement& ASelect,
                const TReportPeriod& APeriod, TOnRow AOnRow) {
    // No input placeholders means the key-run form, which already names its keys. The join form
    // needs the period bound to its two placeholders.
    if (ASelect.Input.Count() == 0)
        Fetch(st, ADatabase, ASelect, AOnRow);
    else
        FetchPeriod(st, ADatabase, ASelect, APeriod, AOnRow);
}

// The catalogue is indexed by name once, outside the loop. Each iteration then finds the period's
// key runs, picks the matching grouped statements, and sums quantity, money and commission per
// technician and item and per technician.
void BM_Commission_Raw(benchmark::State& state, TSalesDatabase& ADatabase, int ADays) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement bounds(st, ADatabase, KeyBoundsSql);
        TRawStatement others(st, ADatabase, OtherKeysSql);
        TLineStatements lineStatements;
        QHash<QString, const TService*> serviceByName;
        for (const auto& service : ADatabase.Services)
            serviceByName.insert(service->ServiceName, service.get());
        QHash<QString, const TGoods*> goodsByName;
        for (const auto& item : ADatabase.Goods) goodsByName.insert(item->GoodsName, item.get());
        size_t lineCount = 0;
        for (auto _ : state) {
            const TReportPeriod period = PeriodOf(ADays);
            const QStringList keyRuns = KeyRunsOfPeriod(st, ADatabase, bounds, others, period);
            TRawStatement& serviceSums =
                lineStatements.Of(st, ADatabase, ServiceSql, LinesOfPeriod("t_Service_Out", keyRuns, period));
            TRawStatement& goodsSums =
                lineStatements.Of(st, ADatabase, GoodsSql, LinesOfPeriod("t_Goods_Out", keyRuns, period));
            std::map<std::pair<QString, QString>, TCommissionLine> serviceLines, goodsLines;
            std::map<QString, TWaiterCommission> waiters;
            FetchLines(st, ADatabase, serviceSums, period, [&](const TMessage& ARow) {
                const QString waiter = ARow.Varchar(0), item = ARow.Varchar(1);
                // A service missing from the catalogue, such as the deleted one, gives a null
                // pointer and a unit commission of 0. Its quantity and money still count.
                const TService* service = serviceByName.value(item);
                const double qty = ARow.Get<double>(4);
                const double unit =
                    service ? service->UnitCommission(ARow.Get<short>(2) != 0, ARow.Get<short>(3) != 0) : 0;
                TCommissionLine& line = serviceLines[{waiter, item}];
                line.Qty += qty;
                line.ListMoney += ARow.Get<double>(5);
                line.DiscountedMoney += ARow.Get<double>(6);
                line.Commission += qty * unit;
                waiters[waiter].ServiceCommission += qty * unit;
            });
            FetchLines(st, ADatabase, goodsSums, period, [&](const TMessage& ARow) {
                const QString waiter = ARow.Varchar(0), item = ARow.Varchar(1);
                const TGoods* found = goodsByName.value(item);
                const double qty = ARow.Get<double>(2);
                TCommissionLine& line = goodsLines[{waiter, item}];
                line.Qty += qty;
                line.ListMoney += ARow.Get<double>(3);
                line.DiscountedMoney += ARow.Get<double>(4);
                // Goods commission is quantity times the item's commission, or 0 when the item is
                // not in the catalogue.
                line.Commission += qty * (found ? found->Commission : 0);
                waiters[waiter].GoodsCommission += qty * (found ? found->Commission : 0);
            });
            // The number of distinct technician and item pairs from the last iteration, reported
            // as the lines counter.
            lineCount = serviceLines.size() + goodsLines.size();
        }
        state.counters["lines"] = double(lineCount);
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

// Each report over the first month and over the whole year; the commission report also over the year up to
// 12-13, when the kept sums cover eleven months and the lines of thirteen days are summed.
struct TPeriodCase {
    const char* Suffix;
    const char* Title;
    int Days;
};
const TPeriodCase Month{"/month", "a month", 31};
const TPeriodCase Year{"/year", "a year", DayCount};
// 347 days from January 1, 2026 end on December 13.
const TPeriodCase YearToDate{"/year-to-12-13", "the year to 12-13", 347};

// The months of the year summed as the program does it once in the background, on the second day of the
// next year, after its first sale (the months are summed only once orders were paid after them).
void BM_SumPastMonths(benchmark::State& state, TSalesDatabase& ADatabase) {
    // One order paid on 2027-01-02 is committed before summing, since the months are summed only
    // once an order was paid after them. Its day lies outside every benchmarked period, so the
    // later reports read the same sales. The insert runs outside the loop, and the benchmark is
    // registered for a single iteration.
    TAnyDB& session = ADatabase.Session();
    if (!session.DoExecNonQuery(u"insert into t_Order (OrderID, CashDateTime) values (%1,"
                                " timestamp '2027-01-02 10:00:00')"_s.arg(OrderCount + 1)) ||
        !session.CommitTrans()) {
        state.SkipWithError(session.LastError().toStdString().c_str());
        return;
    }
    const std::atomic<bool> go{false};
    for (auto _ : state) {
        if (!TSalesSummary::SumPastMonths(ADatabase.Session(), QDate(2027, 1, 2), go)) {
            state.SkipWithError(ADatabase.Session().LastError().toStdString().c_str());
            break;
        }
    }
}

using TReportBenchmark = void (*)(benchmark::State&, TSalesDatabase&, int);

// Holds the database for registration and keeps each pair's title and names, so the ratios can be
// printed after all benchmarks have run.
class TRegistered {
public:
    explicit TRegistered(TSalesDatabase& ADatabase) : FDatabase(ADatabase) {}

    // The program's and the raw run of a report, registered to run in turn; their ratio is printed at the
    // end.
    void Pair(const std::string& ATitle, const std::string& AName, TReportBenchmark AProgram,
              const std::string& ARawName, TReportBenchmark ARaw, const TPeriodCase& APeriod) {
        // The period suffix goes on both names, for example BM_Business_Session/month beside
        // BM_Business_Raw/month.
        const std::string name = AName + APeriod.Suffix, rawName = ARawName + APeriod.Suffix;
        // The program's run is registered just before its raw run, so the two run one after the
        // other, both in milliseconds and on wall-clock time.
        for (const auto& [registered, run] : {std::pair{name, AProgram}, std::pair{rawName, ARaw}})
            benchmark::RegisterBenchmark(registered.c_str(), run, std::ref(FDatabase), APeriod.Days)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        // The title reads, for example, "business report, a month:", and its ratio is printed from
        // the two names.
        FRatios.push_back({ATitle + ", " + APeriod.Title + ":", name, rawName});
    }

    void PrintRatios(TRatioReporter& AReporter) const {
        for (const auto& [title, name, rawName] : FRatios) AReporter.PrintRatio(title.c_str(), name, rawName);
    }

private:
    TSalesDatabase& FDatabase;
    std::vector<std::tuple<std::string, std::string, std::string>> FRatios;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    InitParamSizeList();
    // The database is built and filled before anything is registered, so all the inserting stays
    // outside every benchmark.
    TSalesDatabase database;
    // Benchmarks run in the order they are registered: the commission report reads the lines until the
    // months are summed, and the kept sums after.
    TRegistered registered(database);
    for (const TPeriodCase& period : {Month, Year}) {
        registered.Pair("business report", "BM_Business_Session", BM_Business_Session, "BM_Business_Raw",
                        BM_Business_Raw, period);
    }
    for (const TPeriodCase& period : {Month, Year}) {
        registered.Pair("commission report from the lines", "BM_Commission_Lines", BM_Commission_Session,
                        "BM_Commission_Raw", BM_Commission_Raw, period);
    }
    benchmark::RegisterBenchmark("BM_SumPastMonths", BM_SumPastMonths, std::ref(database))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    // BM_Commission_Session and BM_Commission_Raw run again under new names after the summing.
    // Only the program's report can now read the kept month sums, while the raw run keeps grouping
    // the lines.
    for (const TPeriodCase& period : {Month, Year, YearToDate}) {
        registered.Pair("commission report from the kept sums", "BM_Commission_Session",
                        BM_Commission_Session, "BM_Commission_Raw_AfterSumming", BM_Commission_Raw, period);
    }

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed once every benchmark has reported, in the order the pairs were registered.
    registered.PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
