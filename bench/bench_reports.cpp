// The two reports over a year of a busy salon: 200 000 paid orders with 400 000 service and 200 000 goods
// lines by 30 technicians, and 20 000 recharges. Each report is read through the program (query, rows,
// totals, captions, commission priced from the catalogue) beside the same statements run bare on the Firebird
// interface with the same sums done on plain structs; the end of the run prints program/raw.

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <cmath>
#include <cstdio>
#include <map>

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

using namespace Qt::StringLiterals;

namespace {

constexpr int OrderCount = 200'000;
constexpr int RechargeCount = 20'000;
constexpr int WaiterCount = 30;
constexpr int ItemCount = 20;
constexpr int RowsPerCommit = 10'000;
const QDate FirstDay(2026, 1, 1);
constexpr int DayCount = 365;

QString WaiterOf(int AIndex) {
    return u"技师%1"_s.arg(AIndex % WaiterCount + 1, 2, 10, QChar(u'0'));
}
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

const QString Receipt =
    u"          指甲小屋\r\n单号：000001\r\n------------------------------\r\n项目     数量  价格   金额\r\n"
    "法式美甲   1  128.00  128.00\r\n护手霜     1   35.00   35.00\r\n------------------------------\r\n"
    "合计：163.00\r\n现金支付：163.00\r\n收银员：收银员001\r\n      *谢谢您的光临*\r\n"_s;

// The year's orders, lines and recharges; a catalogue of 20 services and 20 goods, one service missing
// from it as if deleted since.
class TSalesDatabase : public TBenchDatabase {
public:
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
                const bool member = id % 3 == 0;
                const double services = 2 * 100.0, goodsMoney = 35, total = services + goodsMoney;
                const double discounted = member ? total * 0.9 : total;
                const double card = member ? discounted : 0, cash0 = discounted - card;
                const double smallChange = std::fmod(cash0, 1.0);
                const QVariant when = VarFromDateTime(CashTimeOf(id));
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
                goods.Execute(transaction, {id, when, id, GoodsOf(id), 1, 35, member ? 31.5 : 35,
                                            WaiterOf(id * 3), u"收银员001"_s});
                if (id % RowsPerCommit == 0) transaction.CommitRetaining();
            }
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
        std::fprintf(stderr, "%d orders, %d lines and %d recharges inserted in %.1f s\n", OrderCount,
                     OrderCount * 3, RechargeCount, double(timer.elapsed()) / 1000);
    }
};

TReportPeriod PeriodOf(int ADays) {
    return {FirstDay, FirstDay.addDays(ADays - 1)};
}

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

// The report's statements as the session sends them, placeholders by position.
const char* const OrdersSql =
    "select OrderID, CashDateTime, CardNo, MemberName, OriginalServiceMoney, OriginalGoodsMoney,"
    " OriginalTotalMoney, CuttedTotalMoney, DiscountedTotalMoney, PayByMemberCard, SmallChange, PayByCash1,"
    " Point, CashierName from t_Order"
    " where CashDateTime >= ? and CashDateTime < ? order by CashDateTime";
const char* const RechargesSql =
    "select TransID, TransDateTime, CardNo, MemberName, InMoney, AcceptMoney, PresentMoney, NewMoney,"
    " CashierName from t_Member_Trans"
    " where TransDateTime >= ? and TransDateTime < ? and TransType = 1 order by TransDateTime";
// The commission statements as the report sends them for a month (lines looked up by order) and for a
// year (every line matched to the period's orders in memory).
const char* const ServiceSql =
    "select l.WaiterName, l.ServiceName as ItemName, l.DianZhong, l.JiaBang, sum(l.OutQty) as SumQty,"
    " sum(l.OutQty * l.OriginalOutPrice) as ListMoney, sum(l.OutQty * l.DiscountedOutPrice) as "
    "DiscountedMoney"
    " from t_Order o join t_Service_Out l on %1"
    " where o.CashDateTime >= ? and o.CashDateTime < ? group by 1, 2, 3, 4";
const char* const GoodsSql =
    "select l.WaiterName, l.GoodsName as ItemName, sum(l.OutQty) as SumQty,"
    " sum(l.OutQty * l.OriginalOutPrice) as ListMoney, sum(l.OutQty * l.DiscountedOutPrice) as "
    "DiscountedMoney"
    " from t_Order o join t_Goods_Out l on %1"
    " where o.CashDateTime >= ? and o.CashDateTime < ? group by 1, 2";

std::string WithJoin(const char* ASql, int ADays) {
    const char* join = ADays <= 92 ? "l.OrderID = o.OrderID + 0" : "l.OrderID + 0 = o.OrderID + 0";
    return QString::fromLatin1(ASql).arg(QString::fromLatin1(join)).toStdString();
}

ISC_TIMESTAMP IscTimestamp(TDateTime AValue) {
    const double day = std::floor(AValue);
    return {ISC_DATE(day + IscDateOffset), ISC_TIME(std::llround((AValue - day) * IscTimeUnitsPerDay))};
}

// Runs ASelect over the period and hands every row to AOnRow.
template <class TOnRow>
void FetchPeriod(ThrowStatusWrapper* st, TBenchDatabase& ADatabase, TRawStatement& ASelect,
                 const TReportPeriod& APeriod, TOnRow AOnRow) {
    ASelect.Input.Set(0, IscTimestamp(APeriod.Begin()));
    ASelect.Input.Set(1, IscTimestamp(APeriod.End()));
    Firebird::IResultSet* cursor =
        ASelect.Statement->openCursor(st, ADatabase.Transaction(), ASelect.InputMeta.get(),
                                      ASelect.Input.Data(), ASelect.OutputMeta.get(), 0);
    while (cursor->fetchNext(st, ASelect.Output.Data()) == Firebird::IStatus::RESULT_OK)
        AOnRow(ASelect.Output);
    cursor->close(st);
}

struct TPlainOrder {
    int OrderID = 0;
    TDateTime CashDateTime = 0;
    QString CardNo, MemberName;
    double Service = 0, Goods = 0, Total = 0, Discount = 0, Due = 0, Card = 0, SmallChange = 0, Cash = 0;
    int Point = 0;
    QString CashierName;
};

struct TPlainRecharge {
    int TransID = 0;
    TDateTime TransDateTime = 0;
    QString CardNo, MemberName;
    double InMoney = 0, AcceptMoney = 0, PresentMoney = 0, NewMoney = 0;
    QString CashierName;
};

void BM_Business_Raw(benchmark::State& state, TSalesDatabase& ADatabase, int ADays) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement orders(st, ADatabase, OrdersSql);
        TRawStatement recharges(st, ADatabase, RechargesSql);
        TBusinessTotals totals;
        for (auto _ : state) {
            const TReportPeriod period = PeriodOf(ADays);
            std::vector<TPlainOrder> orderRows;
            std::vector<TPlainRecharge> rechargeRows;
            std::vector<double> days(size_t(period.DayCount()));
            totals = {};
            FetchPeriod(st, ADatabase, orders, period, [&](const TMessage& ARow) {
                TPlainOrder o{ARow.Get<ISC_LONG>(0),  ARow.Timestamp(1),    ARow.Varchar(2),
                              ARow.Varchar(3),        ARow.Get<double>(4),  ARow.Get<double>(5),
                              ARow.Get<double>(6),    ARow.Get<double>(7),  ARow.Get<double>(8),
                              ARow.Get<double>(9),    ARow.Get<double>(10), ARow.Get<double>(11),
                              ARow.Get<ISC_LONG>(12), ARow.Varchar(13)};
                totals.ServiceMoney += o.Service;
                totals.GoodsMoney += o.Goods;
                totals.Discount += o.Discount;
                totals.SmallChange += o.SmallChange;
                totals.PaidByCard += o.Card;
                totals.PaidInCash += o.Cash;
                days[size_t(std::floor(o.CashDateTime) - std::floor(period.Begin()))] += o.Cash;
                orderRows.push_back(std::move(o));
            });
            FetchPeriod(st, ADatabase, recharges, period, [&](const TMessage& ARow) {
                TPlainRecharge r{ARow.Get<ISC_LONG>(0), ARow.Timestamp(1),   ARow.Varchar(2),
                                 ARow.Varchar(3),       ARow.Get<double>(4), ARow.Get<double>(5),
                                 ARow.Get<double>(6),   ARow.Get<double>(7), ARow.Varchar(8)};
                totals.Recharged += r.InMoney;
                totals.RechargeCash += r.AcceptMoney;
                totals.BonusGiven += r.PresentMoney;
                days[size_t(std::floor(r.TransDateTime) - std::floor(period.Begin()))] += r.AcceptMoney;
                rechargeRows.push_back(std::move(r));
            });
            totals.OrderCount = int(orderRows.size());
        }
        state.counters["orders"] = totals.OrderCount;
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

void BM_Commission_Raw(benchmark::State& state, TSalesDatabase& ADatabase, int ADays) {
    TRawStatus status;
    ThrowStatusWrapper* st = &status.Wrapper;
    try {
        TRawStatement services(st, ADatabase, WithJoin(ServiceSql, ADays).c_str());
        TRawStatement goods(st, ADatabase, WithJoin(GoodsSql, ADays).c_str());
        QHash<QString, const TService*> serviceByName;
        for (const auto& service : ADatabase.Services)
            serviceByName.insert(service->ServiceName, service.get());
        QHash<QString, const TGoods*> goodsByName;
        for (const auto& item : ADatabase.Goods) goodsByName.insert(item->GoodsName, item.get());
        size_t lineCount = 0;
        for (auto _ : state) {
            const TReportPeriod period = PeriodOf(ADays);
            std::map<std::pair<QString, QString>, TCommissionLine> serviceLines, goodsLines;
            std::map<QString, TWaiterCommission> waiters;
            FetchPeriod(st, ADatabase, services, period, [&](const TMessage& ARow) {
                const QString waiter = ARow.Varchar(0), item = ARow.Varchar(1);
                const TService* service = serviceByName.value(item);
                const double qty = ARow.Get<double>(4);
                const double unit = TCommissionReport::ServiceUnitCommission(service, ARow.Get<short>(2) != 0,
                                                                             ARow.Get<short>(3) != 0);
                TCommissionLine& line = serviceLines[{waiter, item}];
                line.Qty += qty;
                line.ListMoney += ARow.Get<double>(5);
                line.DiscountedMoney += ARow.Get<double>(6);
                line.Commission += qty * unit;
                waiters[waiter].ServiceCommission += qty * unit;
            });
            FetchPeriod(st, ADatabase, goods, period, [&](const TMessage& ARow) {
                const QString waiter = ARow.Varchar(0), item = ARow.Varchar(1);
                const TGoods* found = goodsByName.value(item);
                const double qty = ARow.Get<double>(2);
                TCommissionLine& line = goodsLines[{waiter, item}];
                line.Qty += qty;
                line.ListMoney += ARow.Get<double>(3);
                line.DiscountedMoney += ARow.Get<double>(4);
                line.Commission += qty * (found ? found->Commission : 0);
                waiters[waiter].GoodsCommission += qty * (found ? found->Commission : 0);
            });
            lineCount = serviceLines.size() + goodsLines.size();
        }
        state.counters["lines"] = double(lineCount);
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(RawError(e).c_str());
    }
}

// Each report over the first month and over the whole year.
const struct {
    const char* Suffix;
    const char* Title;
    int Days;
} Periods[] = {{"/month", "a month", 31}, {"/year", "a year", DayCount}};

const struct {
    const char* Name;
    void (*Session)(benchmark::State&, TSalesDatabase&, int);
    void (*Raw)(benchmark::State&, TSalesDatabase&, int);
} Reports[] = {{"business report", BM_Business_Session, BM_Business_Raw},
               {"commission report", BM_Commission_Session, BM_Commission_Raw}};

std::string SessionName(int AReport, int APeriod) {
    return std::string(AReport == 0 ? "BM_Business_Session" : "BM_Commission_Session") +
           Periods[APeriod].Suffix;
}

std::string RawName(int AReport, int APeriod) {
    return std::string(AReport == 0 ? "BM_Business_Raw" : "BM_Commission_Raw") + Periods[APeriod].Suffix;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    InitParamSizeList();
    TSalesDatabase database;
    for (int report = 0; report < 2; ++report) {
        for (int period = 0; period < 2; ++period) {
            for (const auto& [name, run] : {std::pair{SessionName(report, period), Reports[report].Session},
                                            std::pair{RawName(report, period), Reports[report].Raw}})
                benchmark::RegisterBenchmark(name.c_str(), run, std::ref(database), Periods[period].Days)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        }
    }

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int report = 0; report < 2; ++report) {
        for (int period = 0; period < 2; ++period) {
            const std::string title = std::string(Reports[report].Name) + ", " + Periods[period].Title + ":";
            reporter.PrintRatio(title.c_str(), SessionName(report, period), RawName(report, period));
        }
    }
    benchmark::Shutdown();
    return 0;
}
