/*
 * Starts programs detached through QProcess, unless a test starter is set, which then takes every
 * start, the calculator's included.
 */
#include "platform/programstarter.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

TProgramStarter::TStarter TestStarter;

}  // namespace

bool TProgramStarter::StartDetached(const QString& AProgram, const QStringList& AArgs) {
    if (TestStarter) return TestStarter(AProgram, AArgs);
    return QProcess::startDetached(AProgram, AArgs);
}

bool TProgramStarter::StartCalculator() {
    const QString Program = CalculatorProgram();
    // When no calculator is found nothing is started, so the result is false without reaching the
    // test starter.
    return !Program.isEmpty() && StartDetached(Program);
}

QString TProgramStarter::CalculatorProgram() {
#ifdef Q_OS_WIN
    return u"calc.exe"_s;
#else
    // The desktops' own calculators first, the bare X one last.
    for (const QString& Name :
         {u"gnome-calculator"_s, u"kcalc"_s, u"mate-calc"_s, u"galculator"_s, u"xcalc"_s}) {
        // findExecutable searches PATH and gives the full path of the first name found, in list
        // order.
        const QString Found = QStandardPaths::findExecutable(Name);
        if (!Found.isEmpty()) return Found;
    }
    return {};
#endif
}

void TProgramStarter::SetStarterForTests(TStarter AStarter) {
    TestStarter = std::move(AStarter);
}
