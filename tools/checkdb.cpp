// Checks the books of a shop database without changing it: checkdb PATH|SERVER:PATH [FIRST-DAY [LAST-DAY]],
// days as yyyy-mm-dd. Prints what it found; exits 0 when the books are sound, 1 when something does not
// hold, 2 when nothing could be checked.
#include <QCoreApplication>
#include <QTextStream>

#include "audit/ledgercheck.h"
#include "data/anydbfirebird.h"
#include "data/firebird/dmfirebird.h"

using namespace Qt::StringLiterals;

namespace {

enum TExitCode { Sound = 0, Unsound = 1, NotChecked = 2 };

// The period of the day arguments, none for the whole database; false when a day is no date.
bool ReadPeriod(const QStringList& ADays, std::optional<TReportPeriod>& APeriod) {
    if (ADays.isEmpty()) return true;
    const QDate first = QDate::fromString(ADays.first(), Qt::ISODate);
    const QDate last = ADays.size() > 1 ? QDate::fromString(ADays.last(), Qt::ISODate) : first;
    if (!first.isValid() || !last.isValid()) return false;
    APeriod = TReportPeriod::Between(first, last);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList arguments = app.arguments().mid(1);
    std::optional<TReportPeriod> period;
    if (arguments.isEmpty() || arguments.size() > 3 || arguments.first().startsWith(u'-') ||
        !ReadPeriod(arguments.mid(1), period)) {
        err << "usage: checkdb PATH|SERVER:PATH [FIRST-DAY [LAST-DAY]]   (days as yyyy-mm-dd)\n";
        return NotChecked;
    }
    TDmFirebird dm;
    TAnyDBFirebird session;
    session.BindIBDatabase(&dm.IBDatabase1, &dm.IBTransaction1);
    session.SetConnectionParams(TFirebirdConnectionParams::ForLocation(arguments.first()));
    if (!session.OpenConnection()) {
        err << u"无法打开数据库 %1。\n"_s.arg(arguments.first()) << session.LastErrorExplained() << "\n";
        return NotChecked;
    }
    const TLedgerCheckResult result = TLedgerCheck::Run(session, period);
    session.CloseConnection();
    for (const TLedgerFinding& finding : result.Findings) {
        const QString difference = TLedgerCheck::DifferenceText(finding);
        out << TLedgerCheck::RuleText(finding.Rule) << u"：%1，%2"_s.arg(finding.Subject, finding.Detail)
            << (difference.isEmpty() ? QString() : u"，差额 "_s + difference) << "\n";
    }
    (result.Outcome == TLedgerCheckResult::TOutcome::Checked ? out : err) << result.Summary() << "\n";
    if (result.Outcome != TLedgerCheckResult::TOutcome::Checked) return NotChecked;
    return result.Sound() ? Sound : Unsound;
}
