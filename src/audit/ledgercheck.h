#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "reports/reportperiod.h"

class TAnyDB;
class TDataSet;

// The rules of the shop's books that the check holds the stored rows to.
enum class TLedgerRule {
    MemberBalance,  // a card's balance is its money in minus its money out
    MemberPoints,   // a card's points are those its recharges and checkouts earned
    TransChain,  // each transaction starts from the balance the one before left, and moves it by its amount
    OrderCardTrans,     // a member's paid order has exactly one card transaction, of the card's share
    StrayCardTrans,     // a card transaction of an order names a paid order
    OrderPayment,       // card + the methods' shares (cash before them) + waived change is the amount due
    TransPayment,       // the methods' shares of a recharge or a package sale are the money it took
    OrderLinesMoney,    // the amount due is the sum of the lines
    OrderWithoutLines,  // a paid order has lines
    LineWithoutOrder,   // a line belongs to an order
    KeyRange,           // keys are positive and leave room for the next (maximum + 1)
    PackageUses,        // a member's package has the uses bought less those its uses took
};

// One thing the stored rows do not agree on.
struct TLedgerFinding {
    TLedgerRule Rule;
    int Key = 0;            // the member, order, transaction or line concerned; 0 for a whole table
    QString Subject;        // that row as the owner knows it: card number and name, order number
    QString Detail;         // the figures that disagree
    double Difference = 0;  // stored minus expected, where money or points disagree
};

// The result of one check.
struct TLedgerCheckResult {
    enum class TOutcome {
        Checked,          // the rules were checked: Findings says what does not hold
        NotOurs,          // the database lacks the shop's tables
        NothingInPeriod,  // the period holds no paid order and no card transaction
        Failed,           // the database refused to be read (Problem holds its text)
        Stopped,          // stopped before the end by whoever followed it; the findings are incomplete
    };
    TOutcome Outcome = TOutcome::Failed;
    QString Problem;
    QList<TLedgerFinding> Findings;
    int MemberCount = 0;
    int OrderCount = 0;
    int TransCount = 0;

    bool Sound() const { return Outcome == TOutcome::Checked && Findings.isEmpty(); }
    // One paragraph for the owner: sound, how many findings, or why nothing was checked.
    QString Summary() const;
};

// Told before each step of a check: how many steps are done, how many there are, and what the next one
// looks at, as the owner reads it. Answering false stops the check there.
using TLedgerCheckProgress = std::function<bool(int ADone, int ACount, const QString& AStep)>;

// "数据体检": reads the whole database, or the paid orders and card transactions of a period, and reports
// every row that breaks a rule of the books. It only reads: the transaction it reads in is rolled back.
// Amounts are compared to the fen, since what was stored before amounts were rounded may carry fractions of
// a fen. A period checks the balances and points of the members who used their card in it (their whole
// history counts, as their balance holds all of it), the chain of the period's transactions from the
// balance before them, and the period's paid orders.
class TLedgerCheck {
public:
    static TLedgerCheckResult Run(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod = std::nullopt,
                                  const TLedgerCheckProgress& AProgress = {});
    // Run on AAside, a session of its own not yet connected (TAnyDB::NewSessionLikeThis), connected for the
    // check and closed after it: the work in the program's transaction is left as it is, and the check may
    // run in another thread.
    static TLedgerCheckResult RunAside(TAnyDB& AAside, const std::optional<TReportPeriod>& APeriod,
                                       const TLedgerCheckProgress& AProgress);

    // The rule's name as the owner reads it.
    static QString RuleText(TLedgerRule ARule);
    // The finding's difference as the owner reads it: points as a whole number, money with two decimals;
    // empty where nothing is counted.
    static QString DifferenceText(const TLedgerFinding& AFinding);
    // The findings in a grid's dataset (rule, subject, detail, difference), captioned.
    static std::unique_ptr<TDataSet> FindingsDataSet(const QList<TLedgerFinding>& AFindings);
};
