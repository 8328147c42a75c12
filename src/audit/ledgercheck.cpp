#include "audit/ledgercheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "orders/orderno.h"
#include "payments/payments.h"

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

// The order as the owner knows it: its number, and the card of AOrder (card number and member name).
QString OrderSubject(int AOrderID, const QVariantList& AOrder) {
    return (OrderText(AOrderID) + u' ' + CardText(AOrder.value(0), AOrder.value(1))).trimmed();
}

// The same for a card transaction, of its card (card number and member name).
QString TransSubject(int ATransID, const QVariantList& ACard) {
    return u"流水 %1，%2"_s.arg(ATransID).arg(CardText(ACard.value(0), ACard.value(1)));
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

    bool WholeDatabase() const { return !FPeriod; }

    // The condition that AColumn, a time stamp, lies in the period; always true for the whole database.
    QString Within(const QString& AColumn) const {
        return FPeriod ? u"(%1 >= :ABegin and %1 < :AEnd)"_s.arg(AColumn) : u"(1 = 1)"_s;
    }
    // The same as a column: 1 within the period, else 0.
    QString WithinFlag(const QString& AColumn) const {
        return FPeriod ? u"case when %1 then 1 else 0 end"_s.arg(Within(AColumn)) : u"1"_s;
    }

    // The rows of ASql (with the placeholders of Within), or nothing when the database refused.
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

    // The first row of ASql for the key AKey (":AKey" in it); empty when there is none or the database
    // refused.
    QVariantList RowOf(const QString& ASql, int AKey) const {
        const std::unique_ptr<TDataSet> rows = FDB.DoSelect_FirstRow(ASql, u"AKey"_s, AKey);
        return rows->Active() && rows->RecordCount() > 0 ? rows->RowValues(0) : QVariantList();
    }

    // How many members a check covers: all of them, or those who used their card in the period.
    int CoveredMemberCount() const {
        if (!FPeriod) return Count(u"select count(*) from t_Member"_s);
        // The members of the period's rows are gathered first: asked member by member, the engine would
        // look through the whole period for each.
        return Count(
            u"select count(*) from (select MemberID from t_Member_Trans where %1"
            " union select MemberID from t_Order where %2) c join t_Member m on m.MemberID = c.MemberID"_s
                .arg(Within(u"TransDateTime"_s), Within(u"CashDateTime"_s)));
    }

    // Whether the database has the column: a file older than the packages lacks their tables and columns.
    bool HasColumn(const QString& ATable, const QString& AColumn) const {
        FDB.ClearParamsAndSqlText();
        return FDB.DoSelect_ScalarInt(
                   u"select count(*) from rdb$relation_fields where rdb$relation_name = '%1'"
                   " and rdb$field_name = '%2'"_s.arg(ATable.toUpper(), AColumn.toUpper())) > 0;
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
//
// The large tables are each read once: the rows that must agree (a member's card and transactions, an
// order and its lines) are brought together by one grouping of their union, which hands back only the
// groups that do not add up. Looking the rows of one table up for each row of another costs several
// times as much, once per row. Card numbers and names are looked up for the findings alone.
class TChecker {
public:
    TChecker(const TScope& AScope, QList<TLedgerFinding>& AFindings) : FScope(AScope), FFindings(AFindings) {}

    // Each row of the union carries what it adds to the member's balance and points, the member's own row
    // with the opposite sign, so that a member whose card agrees sums to 0. Guests' orders (member 0, below
    // every member) are passed over through the index by member. A period covers the members with a
    // transaction or a paid order in it; the whole database covers every member.
    bool MemberBalances() {
        return Each(
            u"select MemberID, sum(Money), sum(Points) from (select MemberID, 1 as MemberRow, %1 as Covered,"
            "  coalesce(Balance, 0) as Money, coalesce(Point, 0) as Points from t_Member"
            " union all select MemberID, 0, %2, coalesce(OutMoney, 0) - coalesce(InMoney, 0),"
            "  -coalesce(Point, 0) from t_Member_Trans"
            " union all select MemberID, 0, %3, 0, -coalesce(Point, 0) from t_Order"
            "  where CashDateTime is not null and MemberID >= (select min(MemberID) from t_Member)) r"
            " group by MemberID having sum(MemberRow) > 0 and max(Covered) = 1"
            "  and (abs(sum(Money)) >= 0.00999 or sum(Points) <> 0)"_s.arg(
                FScope.WholeDatabase() ? u"1"_s : u"0"_s, FScope.WithinFlag(u"TransDateTime"_s),
                FScope.WithinFlag(u"CashDateTime"_s)),
            [this](const QVariantList& ARow) {
                const int memberID = ARow[0].toInt();
                const QVariantList member = FScope.RowOf(
                    u"select CardNo, MemberName, coalesce(Balance, 0), coalesce(Point, 0) from t_Member"
                    " where MemberID = :AKey"_s,
                    memberID);
                const QString card = CardText(member.value(0), member.value(1));
                const double balance = member.value(2).toDouble(), moneyOff = ARow[1].toDouble();
                if (Differs(moneyOff, 0))
                    Add(TLedgerRule::MemberBalance, memberID, card,
                        u"卡内余额 %1，流水合计 %2"_s.arg(MoneyText(balance), MoneyText(balance - moneyOff)),
                        moneyOff);
                const int points = member.value(3).toInt(), pointsOff = ARow[2].toInt();
                if (pointsOff != 0)
                    Add(TLedgerRule::MemberPoints, memberID, card,
                        u"卡内积分 %1，充值和消费所得 %2"_s.arg(points).arg(points - pointsOff), pointsOff);
            });
    }

    // Each card's transactions follow one another in the order of their keys: keys are given as maximum +
    // 1, and each is written under the guard of the balance the one before left. The chain is followed
    // here, in memory: the engine's window over the table costs several times as much.
    bool TransChain() {
        const std::unique_ptr<TDataSet> rows = FScope.Select(
            u"select TransID, MemberID, coalesce(OldMoney, 0), coalesce(NewMoney, 0),"
            " coalesce(InMoney, 0) - coalesce(OutMoney, 0), %1 from t_Member_Trans"_s.arg(
                FScope.WithinFlag(u"TransDateTime"_s)));
        if (!rows) return false;
        struct TTrans {
            qint64 Chain;  // the member; transactions without one make a chain of their own
            int TransID;
            double OldMoney, NewMoney, Moved;
            bool InScope;
        };
        std::vector<TTrans> trans;
        trans.reserve(size_t(rows->RecordCount()));
        for (int row = 0; row < rows->RecordCount(); ++row) {
            const QVariantList values = rows->RowValues(row);
            trans.push_back({values[1].isNull() ? std::numeric_limits<qint64>::min() : values[1].toLongLong(),
                             values[0].toInt(), values[2].toDouble(), values[3].toDouble(),
                             values[4].toDouble(), values[5].toInt() == 1});
        }
        std::sort(trans.begin(), trans.end(), [](const TTrans& A, const TTrans& B) {
            return std::pair(A.Chain, A.TransID) < std::pair(B.Chain, B.TransID);
        });
        std::vector<std::pair<const TTrans*, double>> broken;  // with the balance the one before left
        for (size_t i = 0; i < trans.size(); ++i) {
            const TTrans& one = trans[i];
            const double before = i > 0 && trans[i - 1].Chain == one.Chain ? trans[i - 1].NewMoney : 0;
            if (one.InScope &&
                (Differs(one.OldMoney, before) || Differs(one.NewMoney - one.OldMoney, one.Moved)))
                broken.emplace_back(&one, before);
        }
        std::sort(broken.begin(), broken.end(),
                  [](const auto& A, const auto& B) { return A.first->TransID < B.first->TransID; });
        for (const auto& [one, before] : broken) {
            const QVariantList subject = FScope.RowOf(
                u"select CardNo, MemberName from t_Member_Trans where TransID = :AKey"_s, one->TransID);
            if (Differs(one->OldMoney, before))
                Add(TLedgerRule::TransChain, one->TransID, TransSubject(one->TransID, subject),
                    u"变动前余额 %1，上一笔流水之后 %2"_s.arg(MoneyText(one->OldMoney), MoneyText(before)),
                    one->OldMoney - before);
            else
                Add(TLedgerRule::TransChain, one->TransID, TransSubject(one->TransID, subject),
                    u"变动前 %1，变动 %2，变动后 %3"_s.arg(MoneyText(one->OldMoney), MoneyText(one->Moved),
                                                           MoneyText(one->NewMoney)),
                    one->NewMoney - one->OldMoney - one->Moved);
        }
        return true;
    }

    // A guest's order has no card transaction; a member's has one, of the card's share, even when the card
    // paid nothing. The transactions have no index by order, so all orders are grouped with their
    // transactions at once. An order row tells its kind; a transaction row counts (1, or 2 within the
    // period) and takes its money off the card's share. A transaction of a missing or unpaid order shows
    // here too; StrayCardTrans then lists them.
    bool OrderCardTrans() {
        enum { Unpaid = 1, PaidByGuest = 3 };  // kinds of order row, as the query numbers them
        return Each(
            u"select OrderID, max(Kind), count(Trans), sum(Money) from (select OrderID,"
            "  case when CashDateTime is null then 1 when not %1 then 2"
            "   when coalesce(MemberID, 0) <= 0 then 3 else 4 end as Kind,"
            "  cast(null as smallint) as Trans, coalesce(PayByMemberCard, 0) as Money from t_Order"
            " union all select OrderID, 0, %2 + 1, -coalesce(OutMoney, 0) from t_Member_Trans"
            "  where OrderID > 0) r"
            " group by OrderID having max(Kind) = 4 and (count(Trans) <> 1 or abs(sum(Money)) >= 0.00999)"
            "  or max(Kind) = 3 and count(Trans) > 0 or max(Kind) <= 1 and max(Trans) = 2"
            " order by OrderID"_s.arg(FScope.Within(u"CashDateTime"_s),
                                      FScope.WithinFlag(u"TransDateTime"_s)),
            [this](const QVariantList& ARow) {
                if (ARow[1].toInt() <= Unpaid) {
                    FStrayTransSeen = true;
                    return;
                }
                const int orderID = ARow[0].toInt(), transCount = ARow[2].toInt();
                const QVariantList order = FScope.RowOf(
                    u"select CardNo, MemberName, coalesce(PayByMemberCard, 0) from t_Order where OrderID = :AKey"_s,
                    orderID);
                const QString subject = OrderSubject(orderID, order);
                const double card = order.value(2).toDouble(), cardOff = ARow[3].toDouble();
                if (ARow[1].toInt() == PaidByGuest)
                    Add(TLedgerRule::OrderCardTrans, orderID, subject,
                        u"散客单据有 %1 笔会员卡流水"_s.arg(transCount), 0);
                else if (transCount != 1)
                    Add(TLedgerRule::OrderCardTrans, orderID, subject,
                        u"会员卡支付 %1，会员卡流水 %2 笔"_s.arg(MoneyText(card)).arg(transCount), 0);
                else
                    Add(TLedgerRule::OrderCardTrans, orderID, subject,
                        u"会员卡支付 %1，流水扣款 %2"_s.arg(MoneyText(card), MoneyText(card - cardOff)),
                        cardOff);
            });
    }

    bool StrayCardTrans() {
        if (!FStrayTransSeen) return true;
        return Each(
            u"select t.TransID, t.CardNo, t.MemberName, t.OrderID, coalesce(t.OutMoney, 0) from "
            u"t_Member_Trans t"
            " where t.OrderID > 0 and %1 and not exists (select 1 from t_Order o"
            "  where o.OrderID = t.OrderID and o.CashDateTime is not null)"
            " order by t.TransID"_s.arg(FScope.Within(u"t.TransDateTime"_s)),
            [this](const QVariantList& ARow) {
                Add(TLedgerRule::StrayCardTrans, ARow[0].toInt(), TransSubject(ARow[0].toInt(), ARow.mid(1)),
                    u"扣款 %1，%2 不存在或没有结账"_s.arg(MoneyText(ARow[4].toDouble()),
                                                          OrderText(ARow[3].toInt())),
                    0);
            });
    }

    // A line's money is its price times its quantity, counted whatever the quantity's sign, as the checkout
    // sums it, less the units a member's package paid. Every order is grouped with its lines of both kinds:
    // an order row tells its kind and takes the amount due off the lines' money (a NULL money counts as 0, as
    // the sum passes it over). Lines without an order show here too; LinesWithoutOrder then lists them.
    bool OrderMoney() {
        enum { OtherOrder = 1, ToCheck = 2, PaymentOff = 3 };
        const QString lines = u" union all select OrderID, 0, %2 from %1"_s;
        const QString money = u"abs(DiscountedOutPrice * OutQty)"_s;
        const QString serviceMoney = FScope.HasColumn(u"t_Service_Out"_s, u"PackageUses"_s)
                                         ? money + u" - coalesce(DiscountedOutPrice * PackageUses, 0)"_s
                                         : money;
        return Each(
            u"select OrderID, max(Kind), count(*) - 1, sum(Money) from (select OrderID,"
            "  case when CashDateTime is null or not %1 then 1"
            "   when abs(coalesce(DiscountedTotalMoney, 0) - coalesce(PayByMemberCard, 0)"
            "    - coalesce(PayByCash1, 0) - coalesce(SmallChange, 0)) >= 0.00999 then 3"
            "   else 2 end as Kind,"
            "  -DiscountedTotalMoney as Money from t_Order%2%3) r"
            " group by OrderID having max(Kind) = 0"
            "  or max(Kind) >= 2 and (count(*) = 1 or max(Kind) = 3 or abs(sum(Money)) >= 0.00999)"
            " order by OrderID"_s.arg(FScope.Within(u"CashDateTime"_s),
                                      lines.arg(u"t_Service_Out"_s, serviceMoney),
                                      lines.arg(u"t_Goods_Out"_s, money)),
            [this](const QVariantList& ARow) {
                if (ARow[1].toInt() < OtherOrder) {
                    FLinesWithoutOrderSeen = true;
                    return;
                }
                const int orderID = ARow[0].toInt();
                const QVariantList order = FScope.RowOf(
                    u"select CardNo, MemberName, coalesce(DiscountedTotalMoney, 0),"
                    " coalesce(PayByMemberCard, 0) + coalesce(PayByCash1, 0) + coalesce(SmallChange, 0)"
                    " from t_Order where OrderID = :AKey"_s,
                    orderID);
                const QString subject = OrderSubject(orderID, order);
                const double due = order.value(2).toDouble(), paid = order.value(3).toDouble();
                const double linesOff = ARow[3].toDouble();
                if (ARow[1].toInt() == PaymentOff)
                    Add(TLedgerRule::OrderPayment, orderID, subject,
                        u"应付 %1，会员卡+现金+抹零 %2"_s.arg(MoneyText(due), MoneyText(paid)), paid - due);
                if (ARow[2].toInt() == 0)
                    Add(TLedgerRule::OrderWithoutLines, orderID, subject,
                        u"应付 %1，没有明细"_s.arg(MoneyText(due)), 0);
                else if (Differs(linesOff, 0))
                    Add(TLedgerRule::OrderLinesMoney, orderID, subject,
                        u"应付 %1，明细合计 %2"_s.arg(MoneyText(due), MoneyText(due + linesOff)), -linesOff);
            });
    }

    // The part of an order not paid by card is kept in its cash column and, since the payment methods came,
    // as each method's share: where an order has shares, they add up to its cash column.
    bool OrderShares() {
        if (!FScope.HasPayments()) return true;
        return Each(
            u"select o.OrderID, o.CardNo, o.MemberName, sum(p.Amount), coalesce(o.PayByCash1, 0)"
            " from t_Payment p join t_Order o on o.OrderID = p.OrderID"
            " where p.Kind = 1 and p.MethodID <> 0 and o.CashDateTime is not null and %1"
            " group by o.OrderID, o.CardNo, o.MemberName, o.PayByCash1"
            " having abs(sum(p.Amount) - coalesce(o.PayByCash1, 0)) >= 0.00999 order by o.OrderID"_s.arg(
                FScope.Within(u"o.CashDateTime"_s)),
            [this](const QVariantList& ARow) {
                const int orderID = ARow[0].toInt();
                const double shares = ARow[3].toDouble(), cash = ARow[4].toDouble();
                Add(TLedgerRule::OrderPayment, orderID, OrderSubject(orderID, ARow.mid(1, 2)),
                    u"各支付方式合计 %1，现金支付栏 %2"_s.arg(MoneyText(shares), MoneyText(cash)),
                    shares - cash);
            });
    }

    // A recharge or a package sold outside the card keeps the money it took in its cash column and, since
    // the payment methods came, as each method's share: where it has shares, they add up to that column.
    bool TransShares() {
        if (!FScope.HasPayments()) return true;
        return Each(
            u"select t.TransID, t.CardNo, t.MemberName, sum(p.Amount), coalesce(t.AcceptMoney, 0)"
            " from t_Payment p join t_Member_Trans t on t.TransID = p.TransID"
            " where p.Kind in (%2, %3) and p.MethodID <> 0 and %1"
            " group by t.TransID, t.CardNo, t.MemberName, t.AcceptMoney"
            " having abs(sum(p.Amount) - coalesce(t.AcceptMoney, 0)) >= 0.00999 order by t.TransID"_s.arg(
                FScope.Within(u"t.TransDateTime"_s), QString::number(int(TPayKind::Recharge)),
                QString::number(int(TPayKind::PackageSale))),
            [this](const QVariantList& ARow) {
                const int transID = ARow[0].toInt();
                const double shares = ARow[3].toDouble(), taken = ARow[4].toDouble();
                Add(TLedgerRule::TransPayment, transID, TransSubject(transID, ARow.mid(1, 2)),
                    u"各支付方式合计 %1，实收 %2"_s.arg(MoneyText(shares), MoneyText(taken)), shares - taken);
            });
    }

    bool LinesWithoutOrder() {
        if (!FLinesWithoutOrderSeen) return true;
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

    // Each use of a package is recorded with the order that took it; a database without packages has none.
    // A period checks the packages used in it.
    bool PackageUses() {
        if (!FScope.HasColumn(u"t_Member_Package"_s, u"UsesLeft"_s)) return true;
        return Each(
            u"select HoldID, CardNo, MemberName, PackageName, UsesLeft, UsesBought - Taken from ("
            " select h.HoldID, m.CardNo, m.MemberName, h.PackageName, coalesce(h.UsesLeft, 0) as UsesLeft,"
            "  coalesce(h.UsesBought, 0) as UsesBought,"
            "  (select coalesce(sum(u.Uses), 0) from t_Package_Use u where u.HoldID = h.HoldID) as Taken"
            " from t_Member_Package h left join t_Member m on m.MemberID = h.MemberID where %1) c"
            " where UsesLeft <> UsesBought - Taken or UsesLeft < 0 order by HoldID"_s.arg(
                FScope.WholeDatabase() ? u"(1 = 1)"_s
                                       : u"exists (select 1 from t_Package_Use u where u.HoldID = h.HoldID"
                                         " and %1)"_s.arg(FScope.Within(u"u.UseDateTime"_s))),
            [this](const QVariantList& ARow) {
                Add(TLedgerRule::PackageUses, ARow[0].toInt(),
                    (ARow[3].toString() + u' ' + CardText(ARow[1], ARow[2])).trimmed(),
                    u"剩余 %1 次，购买减去已用 %2 次"_s.arg(ARow[4].toInt()).arg(ARow[5].toInt()), 0);
            });
    }

    // New keys are the maximum + 1: a key at the top of the integer range leaves no room for the next row,
    // and a key of 0 or below reads as "none" where rows refer to it. The lowest and the highest key are
    // asked for apart, so that each is read from an end of an index.
    bool KeyRanges() {
        const QString range =
            u"select '%1', (select min(%3) from %2), (select max(%3) from %2) from rdb$database"_s;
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
    bool FStrayTransSeen = false;
    bool FLinesWithoutOrderSeen = false;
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

// The steps of a check in their order, each with what it looks at.
struct TLedgerCheckStep {
    QString Caption;
    bool (TChecker::*Run)();
};

const QList<TLedgerCheckStep>& LedgerCheckSteps() {
    static const QList<TLedgerCheckStep> steps = {
        {u"会员余额和积分"_s, &TChecker::MemberBalances},
        {u"余额流水"_s, &TChecker::TransChain},
        {u"单据的会员卡流水"_s, &TChecker::OrderCardTrans},
        {u"流水对应的单据"_s, &TChecker::StrayCardTrans},
        {u"单据的付款和明细"_s, &TChecker::OrderMoney},
        {u"单据的支付方式"_s, &TChecker::OrderShares},
        {u"充值和次卡的支付方式"_s, &TChecker::TransShares},
        {u"明细对应的单据"_s, &TChecker::LinesWithoutOrder},
        {u"编号"_s, &TChecker::KeyRanges},
        {u"次卡剩余次数"_s, &TChecker::PackageUses},
    };
    return steps;
}

using TOutcome = TLedgerCheckResult::TOutcome;

TOutcome Check(const TScope& AScope, QList<TLedgerFinding>& AFindings,
               const TLedgerCheckProgress& AProgress) {
    TChecker checker(AScope, AFindings);
    const QList<TLedgerCheckStep>& steps = LedgerCheckSteps();
    for (qsizetype done = 0; done < steps.size(); ++done) {
        if (AProgress && !AProgress(int(done), int(steps.size()), steps[done].Caption))
            return TOutcome::Stopped;
        if (!(checker.*steps[done].Run)()) return TOutcome::Failed;
    }
    return TOutcome::Checked;
}

TLedgerCheckResult CheckConnected(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod,
                                  const TLedgerCheckProgress& AProgress) {
    TLedgerCheckResult result;
    if (!HoldsLedgerTables(ADB)) {
        if (!ADB.LastError().isEmpty()) return Failed(ADB);
        result.Outcome = TOutcome::NotOurs;
        return result;
    }
    const TScope scope(ADB, APeriod);
    result.MemberCount = scope.CoveredMemberCount();
    result.OrderCount =
        scope.Count(u"select count(*) from t_Order where CashDateTime is not null and %1"_s.arg(
            scope.Within(u"CashDateTime"_s)));
    result.TransCount =
        scope.Count(u"select count(*) from t_Member_Trans where %1"_s.arg(scope.Within(u"TransDateTime"_s)));
    if (result.MemberCount < 0 || result.OrderCount < 0 || result.TransCount < 0) return Failed(ADB);
    if (APeriod && result.OrderCount == 0 && result.TransCount == 0) {
        result.Outcome = TOutcome::NothingInPeriod;
        return result;
    }
    result.Outcome = Check(scope, result.Findings, AProgress);
    if (result.Outcome == TOutcome::Failed) return Failed(ADB);
    if (result.Outcome == TOutcome::Stopped) result.Findings.clear();
    return result;
}

}  // namespace

TLedgerCheckResult TLedgerCheck::Run(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod,
                                     const TLedgerCheckProgress& AProgress) {
    TLedgerCheckResult result = CheckConnected(ADB, APeriod, AProgress);
    ADB.RollbackTrans();
    return result;
}

TLedgerCheckResult TLedgerCheck::RunAside(TAnyDB& AAside, const std::optional<TReportPeriod>& APeriod,
                                          const TLedgerCheckProgress& AProgress) {
    if (!AAside.OpenConnection()) return Failed(AAside);
    TLedgerCheckResult result = Run(AAside, APeriod, AProgress);
    AAside.CloseConnection();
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
        case TOutcome::Stopped:
            return u"体检已停止，没有检查完。"_s;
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
        case TLedgerRule::TransPayment:
            return u"各支付方式合计与实收不符"_s;
        case TLedgerRule::OrderLinesMoney:
            return u"应付与明细合计不符"_s;
        case TLedgerRule::OrderWithoutLines:
            return u"已结账单据没有明细"_s;
        case TLedgerRule::LineWithoutOrder:
            return u"明细没有对应的单据"_s;
        case TLedgerRule::KeyRange:
            return u"编号超出范围"_s;
        case TLedgerRule::PackageUses:
            return u"次卡剩余次数与使用记录不符"_s;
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
