#include "reports/businessreport.h"

#include <cmath>

#include "captions/langdatasetman.h"
#include "core/format.h"
#include "data/dataset/dataset.h"
#include "orders/orderno.h"

using namespace Qt::StringLiterals;

namespace {

// The columns the grid shows and the totals read; the receipt text stays in the database.
const QString OrdersSql =
    u"select OrderID, CashDateTime, CardNo, MemberName, OriginalServiceMoney, OriginalGoodsMoney,"
    " OriginalTotalMoney, CuttedTotalMoney, DiscountedTotalMoney, PayByMemberCard, SmallChange, PayByCash1,"
    " Point, CashierName from t_Order"
    " where CashDateTime >= :ABegin and CashDateTime < :AEnd order by CashDateTime"_s;

const QString RechargesSql =
    u"select TransID, TransDateTime, CardNo, MemberName, InMoney, AcceptMoney, PresentMoney, NewMoney,"
    " CashierName from t_Member_Trans"
    " where TransDateTime >= :ABegin and TransDateTime < :AEnd and TransType = 1"
    " order by TransDateTime"_s;

// Sums one column over every row; NULL counts as 0.
class TColumnSum {
public:
    TColumnSum(const TDataSet& ARows, const QString& AFieldName)
        : FRows(ARows), FFieldNo(ARows.FieldByName(AFieldName)->FieldNo()) {}
    double operator()(int ARow) const { return FRows.RowValue(ARow, FFieldNo).toDouble(); }

private:
    const TDataSet& FRows;
    int FFieldNo;
};

}  // namespace

TBusinessReport::TBusinessReport()
    : FOrders(std::make_unique<TDataSet>()), FRecharges(std::make_unique<TDataSet>()) {}

TBusinessReport::~TBusinessReport() = default;

bool TBusinessReport::Load(TAnyDB& ADB, const TReportPeriod& APeriod) {
    FPeriod = APeriod;
    FTotals = {};
    FDays.clear();
    for (int day = 0; day < APeriod.DayCount(); ++day) FDays.append({APeriod.First.addDays(day), 0});
    FOrders = APeriod.Select(ADB, OrdersSql);
    FRecharges = APeriod.Select(ADB, RechargesSql);
    if (!FOrders->Active() || !FRecharges->Active()) {
        FOrders = std::make_unique<TDataSet>();
        FRecharges = std::make_unique<TDataSet>();
        return false;
    }
    AddOrders();
    AddRecharges();
    const TField* orderID = FOrders->FieldByName(u"OrderID"_s);
    TField* orderNo =
        FOrders->AddField(u"Calc_OrderNo"_s, TFieldType::ftString, 10, TFieldKind::fkCalculated);
    // The fields found once: a year holds two hundred thousand orders.
    FOrders->SetOnCalcFields([orderID, orderNo](TDataSet&) {
        orderNo->SetValue(TOrderNo::GetOrderNo_ByID(orderID->AsInteger()));
    });
    FOrders->First();
    FRecharges->First();
    return true;
}

void TBusinessReport::Dress(const TLangDataSetMan& ACaptions) {
    ACaptions.TranslateDataSet(*FOrders, u"DmStat\\\\t_Order"_s);
    ACaptions.TranslateDataSet(*FRecharges, u"DmStat\\\\t_Member_PutMoney"_s);
}

void TBusinessReport::AddOrders() {
    const TDataSet& rows = *FOrders;
    const TColumnSum service(rows, u"OriginalServiceMoney"_s), goods(rows, u"OriginalGoodsMoney"_s),
        discount(rows, u"CuttedTotalMoney"_s), smallChange(rows, u"SmallChange"_s),
        card(rows, u"PayByMemberCard"_s), cash(rows, u"PayByCash1"_s);
    const int cashTime = rows.FieldByName(u"CashDateTime"_s)->FieldNo();
    const int firstDay = int(FPeriod.Begin());
    for (int row = 0; row < rows.RecordCount(); ++row) {
        FTotals.ServiceMoney += service(row);
        FTotals.GoodsMoney += goods(row);
        FTotals.Discount += discount(row);
        FTotals.SmallChange += smallChange(row);
        FTotals.PaidByCard += card(row);
        FTotals.PaidInCash += cash(row);
        const int day = int(std::floor(TField::ValueToDateTime(rows.RowValue(row, cashTime)))) - firstDay;
        if (day >= 0 && day < FDays.size()) FDays[day].Cash += cash(row);
    }
    FTotals.OrderCount = rows.RecordCount();
}

void TBusinessReport::AddRecharges() {
    const TDataSet& rows = *FRecharges;
    const TColumnSum put(rows, u"InMoney"_s), accepted(rows, u"AcceptMoney"_s),
        bonus(rows, u"PresentMoney"_s);
    const int transTime = rows.FieldByName(u"TransDateTime"_s)->FieldNo();
    const int firstDay = int(FPeriod.Begin());
    for (int row = 0; row < rows.RecordCount(); ++row) {
        FTotals.Recharged += put(row);
        FTotals.RechargeCash += accepted(row);
        FTotals.BonusGiven += bonus(row);
        const int day = int(std::floor(TField::ValueToDateTime(rows.RowValue(row, transTime)))) - firstDay;
        if (day >= 0 && day < FDays.size()) FDays[day].Cash += accepted(row);
    }
    FTotals.RechargeCount = rows.RecordCount();
}

TReportDocument TBusinessReport::Document() const {
    const auto money = [](double AValue) { return Format(u"%.2f"_s, {AValue}); };
    TReportDocument document;
    document.Title = u"营业情况统计"_s;
    document.Period = FPeriod.Caption();
    document.Figures = {{u"结账单数"_s, QString::number(FTotals.OrderCount)},
                        {u"服务费（原价）"_s, money(FTotals.ServiceMoney)},
                        {u"商品费（原价）"_s, money(FTotals.GoodsMoney)},
                        {u"优惠金额"_s, money(FTotals.Discount)},
                        {u"抹零"_s, money(FTotals.SmallChange)},
                        {u"会员卡支付"_s, money(FTotals.PaidByCard)},
                        {u"现金支付"_s, money(FTotals.PaidInCash)},
                        {u"充值笔数"_s, QString::number(FTotals.RechargeCount)},
                        {u"充值金额"_s, money(FTotals.Recharged)},
                        {u"赠送金额"_s, money(FTotals.BonusGiven)},
                        {u"充值实收现金"_s, money(FTotals.RechargeCash)},
                        {u"现金收入合计"_s, money(FTotals.CashTakenIn())}};
    document.Tables = {{u"结账单"_s, FOrders.get(), true}, {u"会员充值"_s, FRecharges.get(), true}};
    return document;
}
