#include "reports/commissionreport.h"

#include <QMap>
#include <functional>
#include <optional>

#include "captions/langdatasetman.h"
#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "model/goods.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

namespace {

// Lines are summed in the database per technician, item and commission flags; the catalogue prices the sums.
// %1 gives the lines of the orders paid in the period (TLinesOfPeriod).
const QString ServiceSql =
    u"select l.WaiterName, l.ServiceName as ItemName, l.DianZhong, l.JiaBang, sum(l.OutQty) as SumQty,"
    " sum(l.OutQty * l.OriginalOutPrice) as ListMoney, sum(l.OutQty * l.DiscountedOutPrice) as "
    "DiscountedMoney"
    " from %1 group by 1, 2, 3, 4"_s;

const QString GoodsSql =
    u"select l.WaiterName, l.GoodsName as ItemName, sum(l.OutQty) as SumQty,"
    " sum(l.OutQty * l.OriginalOutPrice) as ListMoney, sum(l.OutQty * l.DiscountedOutPrice) as "
    "DiscountedMoney"
    " from %1 group by 1, 2"_s;

// The keys of the orders paid in the period span [low, high].
const QString KeyBoundsSql =
    u"select min(OrderID), max(OrderID), count(*) from t_Order"
    " where CashDateTime >= :ABegin and CashDateTime < :AEnd"_s;

// The other orders among those keys: open, or paid before or after the period.
const QString OtherKeysSql =
    u"select first %1 OrderID from t_Order where OrderID between :ALow and :AHigh"
    " and (CashDateTime is null or CashDateTime < :ABegin or CashDateTime >= :AEnd) order by OrderID"_s;

// Summing the lines of a few ranges of order keys costs far less than joining every line to its order. So
// the period's orders are picked by the runs of keys the other orders leave, when those are few; else the
// lines are joined to their orders.
constexpr int MostKeyRuns = 20;
constexpr int MostOtherKeys = 1000;

// Beyond about a quarter, reading every line once and matching it to the period's orders in memory beats
// looking each order's lines up by index. Left to itself the server walks every line and looks its order
// up by key, for a single day too.
constexpr int DaysForLookupByIndex = 92;

QString JoinOfPeriod(const TReportPeriod& APeriod) {
    // "+ 0" keeps the server from using the index on that side of the condition.
    return APeriod.DayCount() <= DaysForLookupByIndex ? u"l.OrderID = o.OrderID + 0"_s
                                                      : u"l.OrderID + 0 = o.OrderID + 0"_s;
}

// How the line queries find the lines of the orders paid in the period.
struct TLinesOfPeriod {
    bool NoOrders = false;
    QStringList KeyRuns;  // "l.OrderID between ..."; none when the lines are joined to their orders

    // The "from" and "where" of a line query on ALineTable.
    QString From(const QString& ALineTable, const TReportPeriod& APeriod) const {
        if (!KeyRuns.isEmpty()) return ALineTable + u" l where "_s + KeyRuns.join(u" or "_s);
        return u"t_Order o join %1 l on %2 where o.CashDateTime >= :ABegin and o.CashDateTime < :AEnd"_s.arg(
            ALineTable, JoinOfPeriod(APeriod));
    }
};

// The runs of keys from ALow to AHigh that AOtherKeys, in order, leave.
QStringList KeyRunsBetween(int ALow, int AHigh, const TDataSet& AOtherKeys) {
    QStringList runs;
    const auto addRun = [&runs](int AFirst, int ALast) {
        if (AFirst <= ALast) runs << u"l.OrderID between %1 and %2"_s.arg(AFirst).arg(ALast);
    };
    int first = ALow;
    for (int row = 0; row < AOtherKeys.RecordCount(); ++row) {
        const int key = AOtherKeys.RowValue(row, 0).toInt();
        addRun(first, key - 1);
        first = key + 1;
    }
    addRun(first, AHigh);
    return runs;
}

// None when a query failed.
std::optional<TLinesOfPeriod> FindLinesOfPeriod(TAnyDB& ADB, const TReportPeriod& APeriod) {
    const std::unique_ptr<TDataSet> bounds = APeriod.Select(ADB, KeyBoundsSql);
    if (!bounds->Active() || bounds->RecordCount() != 1) return std::nullopt;
    TLinesOfPeriod lines;
    const int count = bounds->RowValue(0, 2).toInt();
    lines.NoOrders = count == 0;
    if (lines.NoOrders) return lines;
    const int low = bounds->RowValue(0, 0).toInt(), high = bounds->RowValue(0, 1).toInt();
    APeriod.Prepare(ADB, OtherKeysSql.arg(MostOtherKeys));
    ADB.AddInParam(u"ALow"_s, low);
    ADB.AddInParam(u"AHigh"_s, high);
    const std::unique_ptr<TDataSet> others = ADB.DoSelect_ClientDataSet();
    if (!others->Active()) return std::nullopt;
    // A key missing from the span (an order removed) may still be on lines, which belong to no paid order.
    const bool everyKeyPresent = qint64(high) - low + 1 == qint64(count) + others->RecordCount();
    if (everyKeyPresent && others->RecordCount() < MostOtherKeys) {
        lines.KeyRuns = KeyRunsBetween(low, high, *others);
        if (lines.KeyRuns.size() > MostKeyRuns) lines.KeyRuns.clear();
    }
    return lines;
}

// The lines by technician and item; item names meet without regard to letter case, as the catalogue's do.
class TLineMerger {
public:
    TCommissionLine& Line(const QString& AWaiterName, const QString& AItemName) {
        TCommissionLine& line = FLines[{AWaiterName, AItemName.toCaseFolded()}];
        if (line.ItemName.isEmpty()) {
            line.WaiterName = AWaiterName;
            line.ItemName = AItemName;
        }
        return line;
    }
    QList<TCommissionLine> Lines() const { return FLines.values(); }

private:
    QMap<std::pair<QString, QString>, TCommissionLine> FLines;
};

// NULL reads as empty.
QString TextOf(const TDataSet& ARows, int ARow, const QString& AName) {
    return ARows.RowValue(ARow, ARows.FieldByName(AName)->FieldNo()).toString();
}

// As an entity record reads a flag: any value but 0 and NULL is set.
bool IsFlagSet(const TDataSet& ARows, int ARow, const QString& AName) {
    return ARows.RowValue(ARow, ARows.FieldByName(AName)->FieldNo()).toInt() != 0;
}

// Adds one summed row of a line query to its technician's line for the item, with AUnitCommission per unit.
void AddSums(const TDataSet& ARows, int ARow, TCommissionLine& ALine, double AUnitCommission) {
    const auto value = [&](const QString& AName) {
        return ARows.RowValue(ARow, ARows.FieldByName(AName)->FieldNo()).toDouble();
    };
    const double qty = value(u"SumQty"_s);
    ALine.Qty += qty;
    ALine.ListMoney += value(u"ListMoney"_s);
    ALine.DiscountedMoney += value(u"DiscountedMoney"_s);
    ALine.Commission += qty * AUnitCommission;
}

// The technicians' lines of a line query, each row's sums added to its technician's line for the item at the
// commission per unit AUnitCommission gives for the row; none when the item has left the catalogue.
QList<TCommissionLine> SumLines(
    const TDataSet& ARows, const std::function<std::optional<double>(int, const QString&)>& AUnitCommission) {
    TLineMerger lines;
    for (int row = 0; row < ARows.RecordCount(); ++row) {
        const QString item = TextOf(ARows, row, u"ItemName"_s);
        const std::optional<double> unitCommission = AUnitCommission(row, item);
        TCommissionLine& line = lines.Line(TextOf(ARows, row, u"WaiterName"_s), item);
        line.ItemDeleted = !unitCommission;
        AddSums(ARows, row, line, unitCommission.value_or(0));
    }
    return lines.Lines();
}

std::unique_ptr<TDataSet> LinesDataSet(const QList<TCommissionLine>& ALines, const QString& AItemField,
                                       TCommissionPrice APrice) {
    auto rows = std::make_unique<TDataSet>();
    rows->AddField(u"WaiterName"_s, TFieldType::ftString, 20);
    rows->AddField(AItemField, TFieldType::ftString, 60);
    for (const QString& name : {u"SumQty"_s, u"SumMoney"_s, u"SumCommission"_s})
        rows->AddField(name, TFieldType::ftFloat);
    QList<QVariantList> values;
    for (const TCommissionLine& line : ALines) {
        const QString item =
            line.ItemDeleted ? line.ItemName + TCommissionReport::DeletedMark : line.ItemName;
        const double money = APrice == TCommissionPrice::ListPrice ? line.ListMoney : line.DiscountedMoney;
        values.append({line.WaiterName, item, line.Qty, money, line.Commission});
    }
    rows->LoadRows(values);
    return rows;
}

std::unique_ptr<TDataSet> WaitersDataSet(const QList<TWaiterCommission>& AWaiters) {
    auto rows = std::make_unique<TDataSet>();
    rows->AddField(u"WaiterName"_s, TFieldType::ftString, 20);
    for (const QString& name : {u"ServiceCommission"_s, u"GoodsCommission"_s, u"TotalCommission"_s})
        rows->AddField(name, TFieldType::ftFloat);
    QList<QVariantList> values;
    for (const TWaiterCommission& waiter : AWaiters)
        values.append(
            {waiter.WaiterName, waiter.ServiceCommission, waiter.GoodsCommission, waiter.TotalCommission()});
    rows->LoadRows(values);
    return rows;
}

}  // namespace

const QString TCommissionReport::HelpText =
    u"提成计算：服务项目按数量×该项目的技师提成，点钟的按点钟提成，加班的按加班提成；"
    "商品按数量×该商品的技师提成，记给促销技师。已从目录删除的项目标注“（已删除）”，提成按0计。"_s;

const QString TCommissionReport::DeletedMark = u"（已删除）"_s;

TCommissionReport::TCommissionReport()
    : FServiceDataSet(std::make_unique<TDataSet>()),
      FGoodsDataSet(std::make_unique<TDataSet>()),
      FWaiterDataSet(std::make_unique<TDataSet>()) {}

TCommissionReport::~TCommissionReport() = default;

double TCommissionReport::ServiceUnitCommission(const TService* AService, bool ADianZhong, bool AJiaBang) {
    if (!AService) return 0;
    if (ADianZhong) return AService->MarkedCommission;
    if (AJiaBang) return AService->OvertimeCommission;
    return AService->Commission;
}

bool TCommissionReport::Load(TAnyDB& ADB, const TReportPeriod& APeriod, const TServiceList& AServices,
                             const TGoodsList& AGoods) {
    FPeriod = APeriod;
    FServiceLines.clear();
    FGoodsLines.clear();
    FWaiters.clear();
    const std::optional<TLinesOfPeriod> lines = FindLinesOfPeriod(ADB, APeriod);
    if (!lines) return false;
    if (lines->NoOrders) return true;
    const std::unique_ptr<TDataSet> services =
        APeriod.Select(ADB, ServiceSql.arg(lines->From(u"t_Service_Out"_s, APeriod)));
    const std::unique_ptr<TDataSet> goods =
        APeriod.Select(ADB, GoodsSql.arg(lines->From(u"t_Goods_Out"_s, APeriod)));
    if (!services->Active() || !goods->Active()) return false;

    FServiceLines = SumLines(*services, [&](int ARow, const QString& AItem) -> std::optional<double> {
        const TService* service = AServices.FindServiceByName(AItem);
        if (!service) return std::nullopt;
        return ServiceUnitCommission(service, IsFlagSet(*services, ARow, u"DianZhong"_s),
                                     IsFlagSet(*services, ARow, u"JiaBang"_s));
    });
    FGoodsLines = SumLines(*goods, [&](int, const QString& AItem) -> std::optional<double> {
        const TGoods* item = AGoods.FindGoodsByName(AItem);
        if (!item) return std::nullopt;
        return item->Commission;
    });
    SumWaiters();
    return true;
}

void TCommissionReport::SumWaiters() {
    QMap<QString, TWaiterCommission> byName;
    for (const TCommissionLine& line : FServiceLines) {
        TWaiterCommission& waiter = byName[line.WaiterName];
        waiter.WaiterName = line.WaiterName;
        waiter.ServiceCommission += line.Commission;
    }
    for (const TCommissionLine& line : FGoodsLines) {
        TWaiterCommission& waiter = byName[line.WaiterName];
        waiter.WaiterName = line.WaiterName;
        waiter.GoodsCommission += line.Commission;
    }
    FWaiters = byName.values();
}

void TCommissionReport::FillDataSets(TCommissionPrice APrice, const TLangDataSetMan& ACaptions) {
    FPrice = APrice;
    const QString priceSuffix = APrice == TCommissionPrice::ListPrice ? u"_NoDiscount"_s : u"_IsDiscount"_s;
    FServiceDataSet = LinesDataSet(FServiceLines, u"ServiceName"_s, APrice);
    FGoodsDataSet = LinesDataSet(FGoodsLines, u"GoodsName"_s, APrice);
    FWaiterDataSet = WaitersDataSet(FWaiters);
    ACaptions.TranslateDataSet(*FServiceDataSet, u"DmStat\\\\QueryTiChengByService"_s + priceSuffix);
    ACaptions.TranslateDataSet(*FGoodsDataSet, u"DmStat\\\\QueryTiChengByGoods"_s + priceSuffix);
    ACaptions.TranslateDataSet(*FWaiterDataSet, u"DmStat\\\\QueryTiChengAllWaiter"_s);
}

TReportDocument TCommissionReport::Document() const {
    double services = 0, goods = 0;
    for (const TWaiterCommission& waiter : FWaiters) {
        services += waiter.ServiceCommission;
        goods += waiter.GoodsCommission;
    }
    const QString price = FPrice == TCommissionPrice::ListPrice ? u"金额按原价"_s : u"金额按折后价"_s;
    TReportDocument document;
    document.Title = u"技师提成统计"_s;
    document.Period = FPeriod.Caption() + u"  "_s + price;
    document.Figures = {{u"服务提成合计"_s, MoneyText(services)},
                        {u"商品提成合计"_s, MoneyText(goods)},
                        {u"提成合计"_s, MoneyText(services + goods)}};
    document.Tables = {{u"技师提成汇总"_s, FWaiterDataSet.get()},
                       {u"服务项目提成"_s, FServiceDataSet.get(), true},
                       {u"商品提成"_s, FGoodsDataSet.get(), true}};
    document.Note = HelpText;
    return document;
}
