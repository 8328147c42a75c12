/*
 * Sums a report period's money by cashier and payment method from three queries: orders, recharges
 * and package sales. Load runs each query through Add, which merges every result row into
 * FByCashier under its cashier and method. Add puts the amount into the field that a member
 * pointer names. Load then sorts the entries by cashier and by the methods' order. ByMethod folds
 * the entries across cashiers, SalesIn and its siblings pick one method's sum from that, and Fill
 * writes both views into a dataset. MethodOrder ranks methods by their place in FMethods, which
 * Load reads first.
 */
#include "payments/takings.h"

#include <algorithm>

#include "core/money.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/cardtrans.h"
#include "payments/payments.h"
#include "reports/reportperiod.h"

using namespace Qt::StringLiterals;

namespace {

// Each order's or recharge's shares, or its whole non-card money in cash when it has none.
const QString SalesSql =
    u"select o.CashierName, coalesce(p.MethodID, 1), sum(coalesce(p.Amount, o.PayByCash1, 0)) from t_Order o"
    " left join t_Payment p on p.OrderID = o.OrderID and p.Kind = 1 and p.MethodID <> 0"
    " where o.CashDateTime >= :ABegin and o.CashDateTime < :AEnd group by 1, 2"_s;

// Each card transaction's shares, or its cash taken when it has none: recharges, and packages sold outside
// the card (one the card paid took no money in).
QString TransSql(TPayKind AKind, TMemberTransType AType) {
    // The left join keeps a transaction that has no payment row; it then falls under method 1 with
    // its AcceptMoney. The AcceptMoney <> 0 filter drops transactions that took no money, and the
    // rows are grouped by cashier and method.
    return u"select t.CashierName, coalesce(p.MethodID, 1), sum(coalesce(p.Amount, t.AcceptMoney, 0))"
           " from t_Member_Trans t left join t_Payment p on p.TransID = t.TransID and p.Kind = %1"
           " and p.MethodID <> 0 where t.TransDateTime >= :ABegin and t.TransDateTime < :AEnd"
           " and t.TransType = %2 and t.AcceptMoney <> 0 group by 1, 2"_s.arg(int(AKind))
               .arg(int(AType));
}

}  // namespace

// The sum of the rounded parts is rounded again, so no floating-point remainder shows in the
// total.
double TMethodTakings::Total() const {
    return RoundMoney(Sales + Recharges + PackageSales);
}

bool TTakingsByMethod::Load(TAnyDB& ADB, const TReportPeriod& APeriod) {
    // Cleared first so a second Load does not add onto the previous period.
    FByCashier.clear();
    FMethods.LoadFromDB(ADB);
    // The queries run in order and stop at the first failure. Entries from earlier queries are
    // cleared too, so a failed Load leaves nothing half filled.
    if (!Add(ADB, APeriod, SalesSql, &TMethodTakings::Sales) ||
        !Add(ADB, APeriod, TransSql(TPayKind::Recharge, mttRecharge), &TMethodTakings::Recharges) ||
        !Add(ADB, APeriod, TransSql(TPayKind::PackageSale, mttPackageSale), &TMethodTakings::PackageSales)) {
        FByCashier.clear();
        return false;
    }
    // Add merges entries, so each cashier and method pair appears once. The order is therefore
    // fully set: by cashier name, then by the method's place in FMethods.
    std::stable_sort(FByCashier.begin(), FByCashier.end(), [this](const auto& A, const auto& B) {
        return A.CashierName != B.CashierName ? A.CashierName < B.CashierName
                                              : MethodOrder(A.MethodID) < MethodOrder(B.MethodID);
    });
    return true;
}

bool TTakingsByMethod::Add(TAnyDB& ADB, const TReportPeriod& APeriod, const QString& ASql,
                           double TMethodTakings::*AAmount) {
    // A result that is not active counts as a failed query.
    const std::unique_ptr<TDataSet> rows = APeriod.Select(ADB, ASql);
    if (!rows->Active()) return false;
    for (int row = 0; row < rows->RecordCount(); ++row) {
        const QVariantList values = rows->RowValues(row);
        // Names are trimmed so the same cashier stored with trailing spaces merges into one entry.
        const QString cashier = values[0].toString().trimmed();
        const int methodID = values[1].toInt();
        auto found = std::find_if(FByCashier.begin(), FByCashier.end(), [&](const TMethodTakings& ATakings) {
            return ATakings.CashierName == cashier && ATakings.MethodID == methodID;
        });
        // A cashier and method pair not yet seen gets an entry with every amount at zero, and
        // later queries add into that same entry. Example: a sales row (A, 2, 100) and a recharge
        // row (A, 2, 50) give one entry with Sales 100 and Recharges 50.
        if (found == FByCashier.end())
            found = FByCashier.insert(FByCashier.end(), TMethodTakings{cashier, methodID});
        double& amount = (*found).*AAmount;
        // Each addition is rounded, so rounding error does not build up over many rows.
        amount = RoundMoney(amount + values[2].toDouble());
    }
    return true;
}

// A method the list lacks (its row deleted by hand) comes last.
int TTakingsByMethod::MethodOrder(int AMethodID) const {
    const QList<TPayMethod>& all = FMethods.All();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].MethodID == AMethodID) return i;
    // Example: with 4 methods listed, a missing method 7 ranks 11, after every listed method.
    // Missing methods rank among themselves by ID.
    return all.size() + AMethodID;
}

QList<TMethodTakings> TTakingsByMethod::ByMethod() const {
    // Entries are found by linear search. A method's place here is only temporary until the sort
    // below.
    QList<TMethodTakings> sums;
    for (const TMethodTakings& takings : FByCashier) {
        auto found = std::find_if(sums.begin(), sums.end(), [&](const TMethodTakings& ASum) {
            return ASum.MethodID == takings.MethodID;
        });
        // A method's sum starts at zero. Each cashier's three amounts are added to it, with
        // rounding after each addition.
        if (found == sums.end()) found = sums.insert(sums.end(), TMethodTakings{u"合计"_s, takings.MethodID});
        for (double TMethodTakings::*amount :
             {&TMethodTakings::Sales, &TMethodTakings::Recharges, &TMethodTakings::PackageSales})
            (*found).*amount = RoundMoney((*found).*amount + takings.*amount);
    }
    std::sort(sums.begin(), sums.end(), [this](const auto& A, const auto& B) {
        return MethodOrder(A.MethodID) < MethodOrder(B.MethodID);
    });
    return sums;
}

double TTakingsByMethod::SumIn(int AMethodID, double TMethodTakings::*AAmount) const {
    // ByMethod is rebuilt on each call, and a method that took no money gives 0.
    for (const TMethodTakings& sum : ByMethod())
        if (sum.MethodID == AMethodID) return sum.*AAmount;
    return 0;
}

double TTakingsByMethod::SalesIn(int AMethodID) const {
    return SumIn(AMethodID, &TMethodTakings::Sales);
}

double TTakingsByMethod::RechargesIn(int AMethodID) const {
    return SumIn(AMethodID, &TMethodTakings::Recharges);
}

double TTakingsByMethod::PackageSalesIn(int AMethodID) const {
    return SumIn(AMethodID, &TMethodTakings::PackageSales);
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
                   {u"PackageSales"_s, u"次卡收款"_s, TFieldType::ftFloat, 12},
                   {u"Total"_s, u"合计"_s, TFieldType::ftFloat, 12}};
    for (const auto& column : columns) {
        // A field that already exists is kept as it is, so a later Fill only reloads the rows.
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
    // The by-method sums come first, then every cashier entry in the order Load sorted them.
    for (const QList<TMethodTakings>& part : {ByMethod(), FByCashier})
        for (const TMethodTakings& takings : part)
            values.append({takings.CashierName, FMethods.NameOf(takings.MethodID), takings.Sales,
                           takings.Recharges, takings.PackageSales, takings.Total()});
    ARows.LoadRows(values);
}
