/*
 * Builds the technician commission report. ReadSums gathers the period's summed service and goods
 * lines, as kept month sums plus line queries over the days around them. SumLines merges every row
 * into one line per technician and item, pricing each at its kept commission or at an estimate
 * from today's catalogue. SumWaiters then totals those lines per technician. Load must run before
 * FillDataSets, which turns the three lists into captioned datasets at the chosen price. Document
 * reads those datasets and FPrice, so it shows the state of the last FillDataSets call.
 */
#include "reports/commissionreport.h"

#include <QMap>
#include <functional>
#include <optional>
#include <vector>

#include "captions/langdatasetman.h"
#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "model/goods.h"
#include "model/service.h"
#include "reports/periodlines.h"
#include "reports/salessummary.h"

using namespace Qt::StringLiterals;

namespace {

// The lines by technician and item; item names meet without regard to letter case, as the catalogue's do.
class TLineMerger {
public:
    // The key is the technician as given and the case-folded item, so "Oil" and "OIL" sold by one
    // technician merge into one line. The first spelling met names the line; a fresh line is known
    // by its still empty ItemName.
    TCommissionLine& Line(const QString& AWaiterName, const QString& AItemName) {
        TCommissionLine& line = FLines[{AWaiterName, AItemName.toCaseFolded()}];
        if (line.ItemName.isEmpty()) {
            line.WaiterName = AWaiterName;
            line.ItemName = AItemName;
        }
        return line;
    }
    // QMap orders values by key, so the lines come out by technician, then by folded item name,
    // which is the order the header promises.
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
    // The commission is the row's quantity times its single unit commission: SumQty 3 at 12.5 a
    // unit adds 37.5. Both money columns are added as they are; the choice of price is made later,
    // in LinesDataSet.
    ALine.Commission += qty * AUnitCommission;
}

// The line sums of one kind, read in parts: the kept sums of whole months and the lines of the days between.
using TSumsParts = std::vector<std::unique_ptr<TDataSet>>;

// Keeps each kind's parts apart. Of picks the list for a kind, and any kind other than Service
// lands in Goods.
struct TPeriodSums {
    TSumsParts Services;
    TSumsParts Goods;
    TSumsParts& Of(TLineKind AKind) { return AKind == TLineKind::Service ? Services : Goods; }
};

// The technicians' lines of the sums, each row's sums added to its technician's line for the item at the
// commission per unit kept with the row's lines. Lines paid before it was kept take the one
// AEstimatedCommission gives from today's catalogue; none when the item has left it.
QList<TCommissionLine> SumLines(
    const TSumsParts& AParts,
    const std::function<std::optional<double>(const TDataSet&, int, const QString&)>& AEstimatedCommission) {
    TLineMerger lines;
    for (const std::unique_ptr<TDataSet>& rows : AParts) {
        // Looked up once per part, since each dataset has its own fields.
        const int keptField = rows->FieldByName(u"UnitCommission"_s)->FieldNo();
        for (int row = 0; row < rows->RecordCount(); ++row) {
            const QString item = TextOf(*rows, row, u"ItemName"_s);
            TCommissionLine& line = lines.Line(TextOf(*rows, row, u"WaiterName"_s), item);
            const QVariant kept = rows->RowValue(row, keptField);
            // A NULL kept value would read as 0 here. The check below replaces it, so a kept 0
            // still counts as a real zero commission.
            std::optional<double> unitCommission = kept.toDouble();
            if (kept.isNull()) {
                unitCommission = AEstimatedCommission(*rows, row, item);
                // Both flags only ever turn on. One row without a kept commission marks the whole
                // merged line, even when its other rows had one.
                line.Estimated = true;
                line.ItemDeleted = line.ItemDeleted || !unitCommission;
            }
            // An item gone from the catalogue adds its quantity and money but no commission.
            AddSums(*rows, row, line, unitCommission.value_or(0));
        }
    }
    return lines.Lines();
}

// The sums of APeriod's lines of both kinds; none when a query failed.
std::optional<TPeriodSums> ReadSums(TAnyDB& ADB, const TReportPeriod& APeriod) {
    // The months within the period whose sums are read whole. None means a query failed and ends
    // the read.
    const std::optional<QList<QDate>> months = TSalesSummary::MonthsWithin(ADB, APeriod);
    if (!months) return std::nullopt;
    TPeriodSums sums;
    const auto add = [&sums](TLineKind AKind, std::unique_ptr<TDataSet> ARows) {
        // An inactive dataset is how a failed select shows. The part is dropped and the whole read
        // fails.
        if (!ARows->Active()) return false;
        sums.Of(AKind).push_back(std::move(ARows));
        return true;
    };
    for (const TLineKind kind : {TLineKind::Service, TLineKind::Goods}) {
        // With no whole months there is nothing to select here, and each kind then comes only from
        // the day stretches below.
        if (!months->isEmpty() && !add(kind, TSalesSummary::SelectSums(ADB, kind, *months)))
            return std::nullopt;
    }
    // The days of the period that the months leave uncovered, as periods of their own. Each is
    // searched for its paid orders' lines and summed directly.
    for (const TReportPeriod& days : TSalesSummary::DaysOutside(APeriod, *months)) {
        const std::optional<TLinesOfPeriod> lines = TLinesOfPeriod::Find(ADB, days);
        if (!lines) return std::nullopt;
        // A stretch without paid orders adds no part at all rather than an empty one.
        if (lines->NoOrders) continue;
        for (const TLineKind kind : {TLineKind::Service, TLineKind::Goods}) {
            if (!add(kind, days.Select(ADB, lines->SumsSql(kind)))) return std::nullopt;
        }
    }
    return sums;
}

// One grid row per line, the money column taking list or discounted money according to APrice. The
// deleted mark wins over the estimated mark, since a deleted item's line is also estimated.
std::unique_ptr<TDataSet> LinesDataSet(const QList<TCommissionLine>& ALines, const QString& AItemField,
                                       TCommissionPrice APrice) {
    auto rows = std::make_unique<TDataSet>();
    rows->AddField(u"WaiterName"_s, TFieldType::ftString, 20);
    rows->AddField(AItemField, TFieldType::ftString, 60);
    for (const QString& name : {u"SumQty"_s, u"SumMoney"_s, u"SumCommission"_s})
        rows->AddField(name, TFieldType::ftFloat);
    QList<QVariantList> values;
    for (const TCommissionLine& line : ALines) {
        const QString item = line.ItemName + (line.ItemDeleted ? TCommissionReport::DeletedMark
                                              : line.Estimated ? TCommissionReport::EstimatedMark
                                                               : QString());
        const double money = APrice == TCommissionPrice::ListPrice ? line.ListMoney : line.DiscountedMoney;
        values.append({line.WaiterName, item, line.Qty, money, line.Commission});
    }
    rows->LoadRows(values);
    return rows;
}

// Each technician's two commissions and their total; this grid has no money column, so the price
// does not affect it.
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

// Shown as the document's note. Its wording has to keep matching SumLines and the two estimators
// in Load.
const QString TCommissionReport::HelpText =
    u"提成计算：服务项目按数量×结账时该项目的技师提成，点钟的按点钟提成，加班的按加班提成；"
    "商品按数量×结账时该商品的技师提成，记给促销技师。结账时没有记下提成的旧单子按现在的提成估算，"
    "标注“（估算）”；其中已从目录删除的项目标注“（已删除）”，提成按0计。"_s;

const QString TCommissionReport::DeletedMark = u"（已删除）"_s;
const QString TCommissionReport::EstimatedMark = u"（估算）"_s;

// The datasets exist from construction, so the accessors can be dereferenced before the first
// FillDataSets.
TCommissionReport::TCommissionReport()
    : FServiceDataSet(std::make_unique<TDataSet>()),
      FGoodsDataSet(std::make_unique<TDataSet>()),
      FWaiterDataSet(std::make_unique<TDataSet>()) {}

TCommissionReport::~TCommissionReport() = default;

bool TCommissionReport::Load(TAnyDB& ADB, const TReportPeriod& APeriod, const TServiceList& AServices,
                             const TGoodsList& AGoods) {
    // Everything is cleared before the read, so a failed Load leaves the lists empty; the datasets
    // keep what was last filled until FillDataSets runs again.
    FPeriod = APeriod;
    FServiceLines.clear();
    FGoodsLines.clear();
    FWaiters.clear();
    const std::optional<TPeriodSums> sums = ReadSums(ADB, APeriod);
    if (!sums) return false;
    FServiceLines = SumLines(
        sums->Services, [&](const TDataSet& ARows, int ARow, const QString& AItem) -> std::optional<double> {
            const TService* service = AServices.FindServiceByName(AItem);
            if (!service) return std::nullopt;
            return service->UnitCommission(IsFlagSet(ARows, ARow, u"DianZhong"_s),
                                           IsFlagSet(ARows, ARow, u"JiaBang"_s));
        });
    FGoodsLines =
        SumLines(sums->Goods, [&](const TDataSet&, int, const QString& AItem) -> std::optional<double> {
            const TGoods* item = AGoods.FindGoodsByName(AItem);
            if (!item) return std::nullopt;
            return item->Commission;
        });
    SumWaiters();
    return true;
}

// QMap orders technicians by name. A technician with lines of only one kind gets 0 for the other,
// and lines credited to no one merge under the empty name.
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
    // Stored so that Document can state which money the grids show.
    FPrice = APrice;
    // The caption table keeps a separate entry per price for each line grid, chosen by this
    // suffix. The technicians' grid takes a single entry.
    const QString priceSuffix = APrice == TCommissionPrice::ListPrice ? u"_NoDiscount"_s : u"_IsDiscount"_s;
    // The datasets are replaced rather than refilled, so references taken from ServiceDataSet and
    // the others before this call no longer refer to the live datasets.
    FServiceDataSet = LinesDataSet(FServiceLines, u"ServiceName"_s, APrice);
    FGoodsDataSet = LinesDataSet(FGoodsLines, u"GoodsName"_s, APrice);
    FWaiterDataSet = WaitersDataSet(FWaiters);
    ACaptions.TranslateDataSet(*FServiceDataSet, u"DmStat\\\\QueryTiChengByService"_s + priceSuffix);
    ACaptions.TranslateDataSet(*FGoodsDataSet, u"DmStat\\\\QueryTiChengByGoods"_s + priceSuffix);
    ACaptions.TranslateDataSet(*FWaiterDataSet, u"DmStat\\\\QueryTiChengAllWaiter"_s);
}

TReportDocument TCommissionReport::Document() const {
    // The totals come from FWaiters rather than the grids, so they hold whichever price was
    // chosen; the commission does not depend on the price.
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
    // The third member marks the two line tables as details, which ToLines reduces to a row count
    // unless details are asked for.
    document.Tables = {{u"技师提成汇总"_s, FWaiterDataSet.get()},
                       {u"服务项目提成"_s, FServiceDataSet.get(), true},
                       {u"商品提成"_s, FGoodsDataSet.get(), true}};
    document.Note = HelpText;
    return document;
}
