#include "payments/takings.h"

#include <algorithm>

#include "core/money.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "reports/reportperiod.h"

using namespace Qt::StringLiterals;

namespace {

// Each order's or recharge's shares, or its whole non-card money in cash when it has none.
const QString SalesSql =
    u"select o.CashierName, coalesce(p.MethodID, 1), sum(coalesce(p.Amount, o.PayByCash1, 0)) from t_Order o"
    " left join t_Payment p on p.OrderID = o.OrderID and p.Kind = 1 and p.MethodID <> 0"
    " where o.CashDateTime >= :ABegin and o.CashDateTime < :AEnd group by 1, 2"_s;

const QString RechargesSql =
    u"select t.CashierName, coalesce(p.MethodID, 1), sum(coalesce(p.Amount, t.AcceptMoney, 0))"
    " from t_Member_Trans t left join t_Payment p on p.TransID = t.TransID and p.Kind = 2"
    " where t.TransDateTime >= :ABegin and t.TransDateTime < :AEnd and t.TransType = 1 group by 1, 2"_s;

}  // namespace

bool TTakingsByMethod::Load(TAnyDB& ADB, const TReportPeriod& APeriod) {
    FByCashier.clear();
    FMethods.LoadFromDB(ADB);
    if (!Add(ADB, APeriod, SalesSql, &TMethodTakings::Sales) ||
        !Add(ADB, APeriod, RechargesSql, &TMethodTakings::Recharges)) {
        FByCashier.clear();
        return false;
    }
    std::stable_sort(FByCashier.begin(), FByCashier.end(), [this](const auto& A, const auto& B) {
        return A.CashierName != B.CashierName ? A.CashierName < B.CashierName
                                              : MethodOrder(A.MethodID) < MethodOrder(B.MethodID);
    });
    return true;
}

bool TTakingsByMethod::Add(TAnyDB& ADB, const TReportPeriod& APeriod, const QString& ASql,
                           double TMethodTakings::*AAmount) {
    const std::unique_ptr<TDataSet> rows = APeriod.Select(ADB, ASql);
    if (!rows->Active()) return false;
    for (int row = 0; row < rows->RecordCount(); ++row) {
        const QVariantList values = rows->RowValues(row);
        const QString cashier = values[0].toString().trimmed();
        const int methodID = values[1].toInt();
        auto found = std::find_if(FByCashier.begin(), FByCashier.end(), [&](const TMethodTakings& ATakings) {
            return ATakings.CashierName == cashier && ATakings.MethodID == methodID;
        });
        if (found == FByCashier.end()) found = FByCashier.insert(FByCashier.end(), {cashier, methodID, 0, 0});
        found->*AAmount = RoundMoney(found->*AAmount + values[2].toDouble());
    }
    return true;
}

// A method the list lacks (its row deleted by hand) comes last.
int TTakingsByMethod::MethodOrder(int AMethodID) const {
    const QList<TPayMethod>& all = FMethods.All();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].MethodID == AMethodID) return i;
    return all.size() + AMethodID;
}

QList<TMethodTakings> TTakingsByMethod::ByMethod() const {
    QList<TMethodTakings> sums;
    for (const TMethodTakings& takings : FByCashier) {
        auto found = std::find_if(sums.begin(), sums.end(), [&](const TMethodTakings& ASum) {
            return ASum.MethodID == takings.MethodID;
        });
        if (found == sums.end()) found = sums.insert(sums.end(), {u"合计"_s, takings.MethodID, 0, 0});
        found->Sales = RoundMoney(found->Sales + takings.Sales);
        found->Recharges = RoundMoney(found->Recharges + takings.Recharges);
    }
    std::sort(sums.begin(), sums.end(), [this](const auto& A, const auto& B) {
        return MethodOrder(A.MethodID) < MethodOrder(B.MethodID);
    });
    return sums;
}

double TTakingsByMethod::SalesIn(int AMethodID) const {
    for (const TMethodTakings& sum : ByMethod())
        if (sum.MethodID == AMethodID) return sum.Sales;
    return 0;
}

double TTakingsByMethod::RechargesIn(int AMethodID) const {
    for (const TMethodTakings& sum : ByMethod())
        if (sum.MethodID == AMethodID) return sum.Recharges;
    return 0;
}

// The fields are made once: the grid showing the dataset stays attached from one period to the next.
void TTakingsByMethod::Fill(TDataSet& ARows) const {
    const struct {
        QString Name, Caption;
        TFieldType Type;
        int Width;
    } columns[] = {{u"CashierName"_s, u"收银员"_s, TFieldType::ftString, 12},
                   {u"MethodName"_s, u"支付方式"_s, TFieldType::ftString, 12},
                   {u"Sales"_s, u"结账收款"_s, TFieldType::ftFloat, 12},
                   {u"Recharges"_s, u"充值收款"_s, TFieldType::ftFloat, 12},
                   {u"Total"_s, u"合计"_s, TFieldType::ftFloat, 12}};
    for (const auto& column : columns) {
        if (ARows.FindField(column.Name)) continue;
        TField* field = ARows.AddField(column.Name, column.Type, column.Width * 2);
        field->DisplayLabel = column.Caption;
        field->DisplayWidth = column.Width;
        if (column.Type == TFieldType::ftFloat) {
            field->DisplayFormat = u"0.00"_s;
            field->Alignment = TAlignment::taRightJustify;
        }
    }
    QList<QVariantList> values;
    for (const QList<TMethodTakings>& part : {ByMethod(), FByCashier})
        for (const TMethodTakings& takings : part)
            values.append({takings.CashierName, FMethods.NameOf(takings.MethodID), takings.Sales,
                           takings.Recharges, RoundMoney(takings.Sales + takings.Recharges)});
    ARows.LoadRows(values);
}
