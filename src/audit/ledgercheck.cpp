#include "audit/ledgercheck.h"

#include <QHash>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "orders/orderno.h"

using namespace Qt::StringLiterals;

namespace {

// Differences below a fen are what rounding amounts stored with fractions of a fen leaves; the SQL below
// writes the same bound as "0.00999".
constexpr double OneFen = 0.00999;

bool Differs(double AStored, double AExpected) {
    return std::abs(AStored - AExpected) >= OneFen;
}

// The tables every shop database holds; another database is not checked.
const QStringList LedgerTables = {u"T_MEMBER"_s,      u"T_MEMBER_TRANS"_s, u"T_ORDER"_s,
                                  u"T_SERVICE_OUT"_s, u"T_GOODS_OUT"_s,    u"T_SYS"_s};

// A card as the owner knows it; nothing for a guest.
QString CardText(const QVariant& ACardNo, const QVariant& AMemberName) {
    if (ACardNo.toString().trimmed().isEmpty() && AMemberName.toString().trimmed().isEmpty()) return {};
    return u"会员卡号 %1 %2"_s.arg(ACardNo.toString(), AMemberName.toString()).trimmed();
}

QString OrderText(int AOrderID) {
    return u"单号 "_s + TOrderNo::GetOrderNo_ByID(AOrderID);
}

// A row whose first three columns are an order's key, card number and member name.
QString OrderSubject(const QVariantList& ARow) {
    return (OrderText(ARow[0].toInt()) + u' ' + CardText(ARow[1], ARow[2])).trimmed();
}

// The same for a card transaction.
QString TransSubject(const QVariantList& ARow) {
    return u"流水 %1，%2"_s.arg(ARow[0].toInt()).arg(CardText(ARow[1], ARow[2]));
}

// Where the check looks, and the queries it reads with: the whole database, or the rows of a period.
class TScope {
public:
    TScope(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod) : FDB(ADB), FPeriod(APeriod) {
        FHasPayments = ADB.DoSelect_ScalarInt(
                           u"select count(*) from rdb$relations where rdb$relation_name = 'T_PAYMENT'"_s) > 0;
    }

    // Whether the database records the payment methods' shares: one the program has not opened since
    // they came lacks them.
    bool HasPayments() const { return FHasPayments; }

    // The condition that AColumn, a time stamp, lies in the period; always true for the whole database.
    QString Within(const QString& AColumn) const {
        return FPeriod ? u"(%1 >= :ABegin and %1 < :AEnd)"_s.arg(AColumn) : u"(1 = 1)"_s;
    }

    // The rows of ASql (%1 in it stands for the condition of Within on the column given as AColumn), or
    // nothing when the database refused.
    std::unique_ptr<TDataSet> Select(const QString& ASql) const {
        if (FPeriod) {
            FPeriod->Prepare(FDB, ASql);
        } else {
            FDB.ClearParamsAndSqlText();
            FDB.AddSqlText(ASql);
        }
        std::unique_ptr<TDataSet> rows = FDB.DoSelect_ClientDataSet();
        if (!rows->Active()) return nullptr;
        return rows;
    }

    // The members a check covers: all of them, or those who used their card in the period.
    QString MembersCovered(const QString& AMemberID) const {
        if (!FPeriod) return u"(1 = 1)"_s;
        return u"(%1 in (select MemberID from t_Member_Trans where %2)"
               " or %1 in (select MemberID from t_Order where %3))"_s.arg(
                   AMemberID, Within(u"TransDateTime"_s), Within(u"CashDateTime"_s));
    }

    int Count(const QString& ASql) const {
        const std::unique_ptr<TDataSet> rows = Select(ASql);
        return rows && rows->RecordCount() > 0 ? rows->RowValue(0, 0).toInt() : -1;
    }

private:
    TAnyDB& FDB;
    const std::optional<TReportPeriod>& FPeriod;
    bool FHasPayments = false;
};

// Reads the rows of one query and turns each into findings; false when the database refused.
class TChecker {
public:
    TChecker(const TScope& AScope, QList<TLedgerFinding>& AFindings) : FScope(AScope), FFindings(AFindings) {}

    bool MemberBalances() {
        return Each(
            u"select MemberID, CardNo, MemberName, Balance, MoneyIn - MoneyOut, Point, TransPoints + "
            u"OrderPoints"
            " from (select m.MemberID, m.CardNo, m.MemberName, coalesce(m.Balance, 0) as Balance,"
            "  coalesce(m.Point, 0) as Point,"
            "  (select coalesce(sum(InMoney), 0) from t_Member_Trans t where t.MemberID = m.MemberID) as "
            "MoneyIn,"
            "  (select coalesce(sum(OutMoney), 0) from t_Member_Trans t where t.MemberID = m.MemberID) as "
            "MoneyOut,"
            "  (select coalesce(sum(Point), 0) from t_Member_Trans t where t.MemberID = m.MemberID) as "
            "TransPoints,"
            "  (select coalesce(sum(Point), 0) from t_Order o where o.MemberID = m.MemberID"
            "   and o.CashDateTime is not null) as OrderPoints"
            " from t_Member m where %1) c"
            " where abs(Balance - MoneyIn + MoneyOut) >= 0.00999 or Point <> TransPoints + OrderPoints"_s.arg(
                FScope.MembersCovered(u"m.MemberID"_s)),
            [this](const QVariantList& ARow) {
                const QString card = CardText(ARow[1], ARow[2]);
                const double balance = ARow[3].toDouble(), ledger = ARow[4].toDouble();
                if (Differs(balance, ledger))
                    Add(TLedgerRule::MemberBalance, ARow[0].toInt(), card,
                        u"卡内余额 %1，流水合计 %2"_s.arg(MoneyText(balance), MoneyText(ledger)),
                        balance - ledger);
                const int points = ARow[5].toInt(), earned = ARow[6].toInt();
                if (points != earned)
                    Add(TLedgerRule::MemberPoints, ARow[0].toInt(), card,
                        u"卡内积分 %1，充值和消费所得 %2"_s.arg(points).arg(earned), points - earned);
            });
    }

    // Ordered by key within each card: keys are given as maximum + 1, and a card's transactions follow one
    // another because each is written under the guard of the balance the one before left.
    bool TransChain() {
        return Each(
            u"select TransID, CardNo, MemberName, OldMoney, NewMoney, Moved, PriorNew from ("
            " select TransID, MemberID, CardNo, MemberName, TransDateTime, coalesce(OldMoney, 0) as OldMoney,"
            "  coalesce(NewMoney, 0) as NewMoney, coalesce(InMoney, 0) - coalesce(OutMoney, 0) as Moved,"
            "  coalesce(lag(NewMoney) over (partition by MemberID order by TransID), 0) as PriorNew"
            " from t_Member_Trans) t"
            " where %1 and (abs(OldMoney - PriorNew) >= 0.00999"
            "  or abs(NewMoney - OldMoney - Moved) >= 0.00999)"
            " order by TransID"_s.arg(FScope.Within(u"TransDateTime"_s)),
            [this](const QVariantList& ARow) {
                const double oldMoney = ARow[3].toDouble(), newMoney = ARow[4].toDouble();
                const double change = ARow[5].toDouble(), before = ARow[6].toDouble();
                const QString subject = TransSubject(ARow);
                if (Differs(oldMoney, before))
                    Add(TLedgerRule::TransChain, ARow[0].toInt(), subject,
                        u"变动前余额 %1，上一笔流水之后 %2"_s.arg(MoneyText(oldMoney), MoneyText(before)),
                        oldMoney - before);
                else
                    Add(TLedgerRule::TransChain, ARow[0].toInt(), subject,
                        u"变动前 %1，变动 %2，变动后 %3"_s.arg(MoneyText(oldMoney), MoneyText(change),
                                                               MoneyText(newMoney)),
                        newMoney - oldMoney - change);
            });
    }

    // A guest's order has no card transaction; a member's has one even when the card paid nothing. The card
    // transactions of each order are counted here: the transactions have no index by order, and the engine
    // would group them again for every order.
    bool OrderCardTrans() {
        QHash<int, std::pair<int, double>> transOfOrder;  // count and money out
        const bool read = Each(
            u"select OrderID, count(*), sum(OutMoney) from t_Member_Trans where OrderID > 0 group by OrderID"_s,
            [&transOfOrder](const QVariantList& ARow) {
                transOfOrder.insert(ARow[0].toInt(), {ARow[1].toInt(), ARow[2].toDouble()});
            });
        return read && Each(
                           u"select o.OrderID, o.CardNo, o.MemberName, coalesce(o.MemberID, 0), "
                           u"coalesce(o.PayByMemberCard, 0)"
                           " from t_Order o where o.CashDateTime is not null and %1 order by o.OrderID"_s.arg(
                               FScope.Within(u"o.CashDateTime"_s)),
                           [this, &transOfOrder](QVariantList ARow) {
                               const std::pair<int, double> trans = transOfOrder.value(ARow[0].toInt());
                               const bool member = ARow[3].toInt() > 0;
                               if (member ? trans.first == 1 && !Differs(ARow[4].toDouble(), trans.second)
                                          : trans.first == 0)
                                   return;
                               ARow << trans.first << trans.second;
                               OrderCardTransFinding(ARow);
                           });
    }

    void OrderCardTransFinding(const QVariantList& ARow) {
        const int orderID = ARow[0].toInt(), transCount = ARow[5].toInt();
        const double card = ARow[4].toDouble(), paidByTrans = ARow[6].toDouble();
        const QString subject = OrderSubject(ARow);
        if (ARow[3].toInt() <= 0)
            Add(TLedgerRule::OrderCardTrans, orderID, subject,
                u"散客单据有 %1 笔会员卡流水"_s.arg(transCount), 0);
        else if (transCount != 1)
            Add(TLedgerRule::OrderCardTrans, orderID, subject,
                u"会员卡支付 %1，会员卡流水 %2 笔"_s.arg(MoneyText(card)).arg(transCount), 0);
        else
            Add(TLedgerRule::OrderCardTrans, orderID, subject,
                u"会员卡支付 %1，流水扣款 %2"_s.arg(MoneyText(card), MoneyText(paidByTrans)),
                card - paidByTrans);
    }

    bool StrayCardTrans() {
        return Each(
            u"select t.TransID, t.CardNo, t.MemberName, t.OrderID, coalesce(t.OutMoney, 0) from "
            u"t_Member_Trans t"
            " where t.OrderID > 0 and %1 and not exists (select 1 from t_Order o"
            "  where o.OrderID = t.OrderID and o.CashDateTime is not null)"
            " order by t.TransID"_s.arg(FScope.Within(u"t.TransDateTime"_s)),
            [this](const QVariantList& ARow) {
                Add(TLedgerRule::StrayCardTrans, ARow[0].toInt(), TransSubject(ARow),
                    u"扣款 %1，%2 不存在或没有结账"_s.arg(MoneyText(ARow[4].toDouble()),
                                                          OrderText(ARow[3].toInt())),
                    0);
            });
    }

    // A line's money is its price times its quantity, counted whatever the quantity's sign, as the checkout
    // sums it. The part not paid by card is the methods' shares where the order has any; an order paid
    // before the methods (or a database without them) paid it in cash, as its cash column says.
    bool OrderMoney() {
        const QString lines = u"(select %1 from %2 l where l.OrderID = o.OrderID)"_s;
        const QString money =
            u"coalesce(sum(abs(coalesce(DiscountedOutPrice, 0) * coalesce(OutQty, 0))), 0)"_s;
        const QString shares =
            FScope.HasPayments()
                ? u"(select sum(p.Amount) from t_Payment p where p.OrderID = o.OrderID and p.Kind = 1"
                  " and p.MethodID <> 0)"_s
                : u"cast(null as double precision)"_s;
        return Each(
            u"select OrderID, CardNo, MemberName, Due, Card + coalesce(Shares, Cash) + Waived, "
            u"ServiceLines + GoodsLines, ServiceMoney + GoodsMoney, Cash, Shares"
            " from (select o.OrderID, o.CardNo, o.MemberName, coalesce(o.DiscountedTotalMoney, 0) as Due,"
            "  coalesce(o.PayByMemberCard, 0) as Card, coalesce(o.PayByCash1, 0) as Cash,"
            "  coalesce(o.SmallChange, 0) as Waived, %6 as Shares,"
            "  %2 as ServiceLines, %3 as GoodsLines, %4 as ServiceMoney, %5 as GoodsMoney"
            " from t_Order o where o.CashDateTime is not null and %1) c"
            " where ServiceLines + GoodsLines = 0 or abs(Due - Card - coalesce(Shares, Cash) - Waived) >= "
            "0.00999"
            "  or abs(coalesce(Shares, Cash) - Cash) >= 0.00999 or abs(Due - ServiceMoney - GoodsMoney) >= "
            "0.00999"
            " order by OrderID"_s.arg(
                FScope.Within(u"o.CashDateTime"_s), lines.arg(u"count(*)"_s, u"t_Service_Out"_s),
                lines.arg(u"count(*)"_s, u"t_Goods_Out"_s), lines.arg(money, u"t_Service_Out"_s),
                lines.arg(money, u"t_Goods_Out"_s), shares),
            [this](const QVariantList& ARow) {
                const int orderID = ARow[0].toInt();
                const QString subject = OrderSubject(ARow);
                const double due = ARow[3].toDouble(), paid = ARow[4].toDouble(), lines = ARow[6].toDouble();
                const double cash = ARow[7].toDouble(), shares = ARow[8].toDouble();
                if (!ARow[8].isNull() && Differs(shares, cash))
                    Add(TLedgerRule::OrderPayment, orderID, subject,
                        u"各支付方式合计 %1，现金支付栏 %2"_s.arg(MoneyText(shares), MoneyText(cash)),
                        shares - cash);
                else if (Differs(paid, due))
                    Add(TLedgerRule::OrderPayment, orderID, subject,
                        u"应付 %1，会员卡+各支付方式+抹零 %2"_s.arg(MoneyText(due), MoneyText(paid)),
                        paid - due);
                if (ARow[5].toInt() == 0)
                    Add(TLedgerRule::OrderWithoutLines, orderID, subject,
                        u"应付 %1，没有明细"_s.arg(MoneyText(due)), 0);
                else if (Differs(due, lines))
                    Add(TLedgerRule::OrderLinesMoney, orderID, subject,
                        u"应付 %1，明细合计 %2"_s.arg(MoneyText(due), MoneyText(lines)), due - lines);
            });
    }

    bool LinesWithoutOrder() {
        const QString lines =
            u"select %2, OutID, OrderID from %1 l where %3"
            " and not exists (select 1 from t_Order o where o.OrderID = l.OrderID)"_s;
        return Each(lines.arg(u"t_Service_Out"_s, u"'服务项目'"_s, FScope.Within(u"l.OutDateTime"_s)) +
                        u" union all "_s +
                        lines.arg(u"t_Goods_Out"_s, u"'商品'"_s, FScope.Within(u"l.OutDateTime"_s)),
                    [this](const QVariantList& ARow) {
                        Add(TLedgerRule::LineWithoutOrder, ARow[1].toInt(),
                            u"%1明细 %2"_s.arg(ARow[0].toString().trimmed()).arg(ARow[1].toInt()),
                            u"%1 不存在"_s.arg(OrderText(ARow[2].toInt())), 0);
                    });
    }

    // New keys are the maximum + 1: a key at the top of the integer range leaves no room for the next row,
    // and a key of 0 or below reads as "none" where rows refer to it.
    bool KeyRanges() {
        const QString range = u"select '%1', min(%3), max(%3) from %2"_s;
        QStringList selects;
        for (const auto& [caption, table, key] : {std::tuple{u"会员"_s, u"t_Member"_s, u"MemberID"_s},
                                                  {u"会员卡流水"_s, u"t_Member_Trans"_s, u"TransID"_s},
                                                  {u"单据"_s, u"t_Order"_s, u"OrderID"_s},
                                                  {u"服务项目明细"_s, u"t_Service_Out"_s, u"OutID"_s},
                                                  {u"商品明细"_s, u"t_Goods_Out"_s, u"OutID"_s}})
            selects << range.arg(caption, table, key);
        return Each(selects.join(u" union all "_s), [this](const QVariantList& ARow) {
            if (ARow[1].isNull()) return;
            const qint64 lowest = ARow[1].toLongLong(), highest = ARow[2].toLongLong();
            if (lowest < 1 || highest >= std::numeric_limits<int>::max())
                Add(TLedgerRule::KeyRange, 0, ARow[0].toString().trimmed(),
                    u"编号从 %1 到 %2，应在 1 到 %3 之间"_s.arg(lowest).arg(highest).arg(
                        std::numeric_limits<int>::max() - 1),
                    0);
        });
    }

private:
    template <class TOnRow>
    bool Each(const QString& ASql, TOnRow AOnRow) {
        const std::unique_ptr<TDataSet> rows = FScope.Select(ASql);
        if (!rows) return false;
        for (int row = 0; row < rows->RecordCount(); ++row) AOnRow(rows->RowValues(row));
        return true;
    }

    void Add(TLedgerRule ARule, int AKey, const QString& ASubject, const QString& ADetail,
             double ADifference) {
        FFindings.append({ARule, AKey, ASubject, ADetail, ADifference});
    }

    const TScope& FScope;
    QList<TLedgerFinding>& FFindings;
};

bool HoldsLedgerTables(TAnyDB& ADB) {
    const QStringList found = ADB.DoSelect_StringList(
        u"select trim(rdb$relation_name) from rdb$relations where rdb$relation_name in ('%1')"_s.arg(
            LedgerTables.join(u"', '"_s)));
    return found.size() == LedgerTables.size();
}

TLedgerCheckResult Failed(const TAnyDB& ADB) {
    TLedgerCheckResult result;
    result.Outcome = TLedgerCheckResult::TOutcome::Failed;
    result.Problem = ADB.LastErrorExplained();
    return result;
}

bool Check(const TScope& AScope, QList<TLedgerFinding>& AFindings) {
    TChecker checker(AScope, AFindings);
    return checker.MemberBalances() && checker.TransChain() && checker.OrderCardTrans() &&
           checker.StrayCardTrans() && checker.OrderMoney() && checker.LinesWithoutOrder() &&
           checker.KeyRanges();
}

TLedgerCheckResult CheckConnected(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod) {
    TLedgerCheckResult result;
    if (!HoldsLedgerTables(ADB)) {
        if (!ADB.LastError().isEmpty()) return Failed(ADB);
        result.Outcome = TLedgerCheckResult::TOutcome::NotOurs;
        return result;
    }
    const TScope scope(ADB, APeriod);
    result.MemberCount =
        scope.Count(u"select count(*) from t_Member m where %1"_s.arg(scope.MembersCovered(u"m.MemberID"_s)));
    result.OrderCount =
        scope.Count(u"select count(*) from t_Order where CashDateTime is not null and %1"_s.arg(
            scope.Within(u"CashDateTime"_s)));
    result.TransCount =
        scope.Count(u"select count(*) from t_Member_Trans where %1"_s.arg(scope.Within(u"TransDateTime"_s)));
    if (result.MemberCount < 0 || result.OrderCount < 0 || result.TransCount < 0) return Failed(ADB);
    if (APeriod && result.OrderCount == 0 && result.TransCount == 0) {
        result.Outcome = TLedgerCheckResult::TOutcome::NothingInPeriod;
        return result;
    }
    if (!Check(scope, result.Findings)) return Failed(ADB);
    result.Outcome = TLedgerCheckResult::TOutcome::Checked;
    return result;
}

}  // namespace

TLedgerCheckResult TLedgerCheck::Run(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod) {
    TLedgerCheckResult result = CheckConnected(ADB, APeriod);
    ADB.RollbackTrans();
    return result;
}

TLedgerCheckResult TLedgerCheck::RunAside(const TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod) {
    const std::unique_ptr<TAnyDB> aside = ADB.NewSessionLikeThis();
    if (!aside) return Failed(ADB);
    if (!aside->OpenConnection()) return Failed(*aside);
    TLedgerCheckResult result = Run(*aside, APeriod);
    aside->CloseConnection();
    return result;
}

QString TLedgerCheckResult::Summary() const {
    switch (Outcome) {
        case TOutcome::NotOurs:
            return u"这不是本软件的数据库，没有可以检查的账目。"_s;
        case TOutcome::NothingInPeriod:
            return u"所选期间没有结账的单据，也没有会员卡流水，没有可以检查的账目。"_s;
        case TOutcome::Failed:
            return u"读取数据库时出错，体检没有完成。\n"_s + Problem;
        case TOutcome::Checked:
            break;
    }
    const QString scope = u"共检查会员 %1 位、已结账单据 %2 张、会员卡流水 %3 笔。"_s.arg(MemberCount)
                              .arg(OrderCount)
                              .arg(TransCount);
    if (Findings.isEmpty()) return u"账目完整，没有发现问题。"_s + scope;
    return u"发现 %1 处问题，请查看下面的清单。"_s.arg(Findings.size()) + scope;
}

QString TLedgerCheck::RuleText(TLedgerRule ARule) {
    switch (ARule) {
        case TLedgerRule::MemberBalance:
            return u"会员余额与流水不符"_s;
        case TLedgerRule::MemberPoints:
            return u"会员积分与所得不符"_s;
        case TLedgerRule::TransChain:
            return u"余额流水不连续"_s;
        case TLedgerRule::OrderCardTrans:
            return u"单据与会员卡流水不符"_s;
        case TLedgerRule::StrayCardTrans:
            return u"流水没有对应的单据"_s;
        case TLedgerRule::OrderPayment:
            return u"付款合计与应付不符"_s;
        case TLedgerRule::OrderLinesMoney:
            return u"应付与明细合计不符"_s;
        case TLedgerRule::OrderWithoutLines:
            return u"已结账单据没有明细"_s;
        case TLedgerRule::LineWithoutOrder:
            return u"明细没有对应的单据"_s;
        case TLedgerRule::KeyRange:
            return u"编号超出范围"_s;
    }
    return {};
}

QString TLedgerCheck::DifferenceText(const TLedgerFinding& AFinding) {
    if (AFinding.Difference == 0) return {};
    if (AFinding.Rule == TLedgerRule::MemberPoints) return QString::number(std::lround(AFinding.Difference));
    return MoneyText(AFinding.Difference);
}

std::unique_ptr<TDataSet> TLedgerCheck::FindingsDataSet(const QList<TLedgerFinding>& AFindings) {
    auto rows = std::make_unique<TDataSet>();
    const struct {
        QString Name;
        TFieldType Type;
        QString Caption;
        int Width;
    } columns[] = {{u"Rule"_s, TFieldType::ftString, u"检查项目"_s, 18},
                   {u"Subject"_s, TFieldType::ftString, u"对象"_s, 30},
                   {u"Detail"_s, TFieldType::ftString, u"说明"_s, 40},
                   {u"Difference"_s, TFieldType::ftString, u"差额"_s, 10}};
    for (const auto& column : columns) {
        TField* field = rows->AddField(column.Name, column.Type, column.Width * 2);
        field->DisplayLabel = column.Caption;
        field->DisplayWidth = column.Width;
    }
    rows->FieldByName(u"Difference"_s)->Alignment = TAlignment::taRightJustify;
    QList<QVariantList> values;
    for (const TLedgerFinding& finding : AFindings)
        values.append({RuleText(finding.Rule), finding.Subject, finding.Detail, DifferenceText(finding)});
    rows->LoadRows(values);
    return rows;
}
