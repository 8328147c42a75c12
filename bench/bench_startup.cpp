// The program's start to its login window beside a bare Qt dialog with one line edit, both as processes
// under the display the benchmark runs on (run it under a virtual one: xvfb-run -a bench_startup). The runs
// alternate; each time is from the process's launch to the first paint of its first window, as each
// process reports it on its error output. The medians and their ratio are printed at the end.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "data/firebird/databasefile.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 15;
// The program's start-up trace names this step (--trace-start); the bare dialog writes the same line.
const QByteArray PaintedLine = "first window painted";

// Milliseconds from the launch of AProgram to its first paint; negative when it ended before.
double TimeToFirstPaint(const QString& AProgram, const QStringList& AArguments) {
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(AProgram, AArguments);
    QByteArray output;
    double painted = -1;
    while (painted < 0 && process.state() != QProcess::NotRunning && elapsed.elapsed() < 30000) {
        process.waitForReadyRead(5);
        output += process.readAllStandardError();
        if (output.contains(PaintedLine)) painted = double(elapsed.nsecsElapsed()) / 1e6;
    }
    // The program closes its windows and lets go of its single-instance lock on a termination signal.
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(10000)) process.kill();
    process.waitForFinished();
    return painted;
}

double Median(QList<double> ATimes) {
    std::sort(ATimes.begin(), ATimes.end());
    return ATimes.isEmpty() ? 0 : ATimes[ATimes.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "No display: run it as  xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    QTemporaryDir folder;
    const QString database = folder.filePath(u"db.dat"_s);
    QString error;
    if (!TDatabaseFile::Create(database, TDatabaseFile::TContent::Delivered, error))
        qFatal("Cannot create %s: %s", qPrintable(database), qPrintable(error));
    const QString program = QCoreApplication::applicationDirPath() + u"/salon"_s;
    // A program of its own, linked with Qt Widgets only: run as this benchmark it would load the
    // benchmark's libraries too and look slower than a bare dialog is.
    const QString bare = QCoreApplication::applicationDirPath() + u"/bench_bare_dialog"_s;
    const QStringList programArguments{u"--trace-start"_s, u"--database="_s + database};

    QList<double> programTimes, bareTimes;
    // One run of each first, unmeasured: the files they read are then in the cache for both.
    TimeToFirstPaint(program, programArguments);
    TimeToFirstPaint(bare, {});
    for (int run = 0; run < Runs; ++run) {
        programTimes << TimeToFirstPaint(program, programArguments);
        bareTimes << TimeToFirstPaint(bare, {});
        std::printf("run %2d: program %7.1f ms, bare dialog %7.1f ms\n", run + 1, programTimes.last(),
                    bareTimes.last());
    }
    const double programMedian = Median(programTimes), bareMedian = Median(bareTimes);
    std::printf("median: program %.1f ms, bare dialog %.1f ms, program/bare = %.2fx\n", programMedian,
                bareMedian, programMedian / bareMedian);
    return 0;
}
