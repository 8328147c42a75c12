// Restoring a backup of a million members: the program's restore into a delivered database beside the
// engine's own tool restoring the same data from its backup format. Figures as rows per second and their
// ratio.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "data/firebird/databasefile.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/firebirdrestore.h"
#include "data/firebird/xfirebird.h"
#include "millionmembers.h"

using namespace Qt::StringLiterals;

namespace {

// The row count drives both the fill and the reported throughput, so rows per second always counts
// the full million that is restored in each iteration.
constexpr int RowCount = MillionMembers;

// Any failure ends the whole program with exit code 1, so no benchmark figures or ratio are
// printed after a failed setup or restore.
void Fail(const QString& AWhat) {
    std::fprintf(stderr, "%s\n", qPrintable(AWhat));
    std::exit(1);
}

QString CreateDelivered(const QString& APath) {
    // Any earlier file at the path is deleted before Create, so each call starts from a new
    // delivered database.
    QFile::remove(APath);
    QString error;
    if (!TDatabaseFile::Create(APath, TDatabaseFile::TContent::Delivered, error)) Fail(error);
    return APath;
}

// The backup file of the program, and the same data in the engine tool's format.
class TRestoreFiles {
public:
    // Builds the program's backup by filling a delivered database in one committed transaction,
    // then lets gbak back up that same file, so both restores read identical rows; all of this
    // runs once, before any timing.
    TRestoreFiles() {
        QElapsedTimer timer;
        timer.start();
        CreateDelivered(BackupPath());
        try {
            auto database = TxFirebird::CreateIBDatabaseWithTrans(BackupPath());
            database->Open();
            TFbTransaction& transaction = *database->DefaultTransaction;
            transaction.StartTransaction();
            transaction.ExecuteImmediate(FillMembersSql(RowCount));
            transaction.Commit();
            // The database is freed before gbak is started on the same file.
            TxFirebird::FreeIBDatabaseWithTrans(database);
        } catch (const TFbError& e) {
            Fail(e.Message());
        }
        Gbak({u"-b"_s, BackupPath(), ToolBackupPath()});
        std::fprintf(stderr, "%d members made and backed up in %.1f s\n", RowCount,
                     double(timer.elapsed()) / 1000);
    }

    QString BackupPath() const { return FFolder.filePath(u"members.bak"_s); }
    QString ToolBackupPath() const { return FFolder.filePath(u"members.fbk"_s); }
    QString TargetPath() const { return FFolder.filePath(u"target.dat"_s); }

    static void Gbak(QStringList AArgs) {
        AArgs << u"-user"_s << u"SYSDBA"_s;
        QProcess gbak;
        gbak.start(u"gbak"_s, AArgs);
        // waitForFinished(-1) waits without a time limit; a process that cannot start or that
        // exits with a non-zero code stops the run with gbak's error output.
        if (!gbak.waitForFinished(-1) || gbak.exitCode() != 0)
            Fail(u"gbak failed: "_s + QString::fromLocal8Bit(gbak.readAllStandardError()));
    }

private:
    QTemporaryDir FFolder;
};

// Recreating the empty target is paused, so only opening, copying all tables, closing and the
// error check are timed.
void BM_Restore_Program(benchmark::State& AState, TRestoreFiles& AFiles) {
    for (auto _ : AState) {
        AState.PauseTiming();
        CreateDelivered(AFiles.TargetPath());
        AState.ResumeTiming();
        TFirebirdRestore restore(AFiles.TargetPath(), AFiles.BackupPath());
        if (!restore.OpenDatabase()) Fail(restore.FailureReason());
        if (!restore.CopyRecords_AllTables()) Fail(restore.FailedTable() + u": "_s + restore.FailureReason());
        restore.CloseDatabases();
        // The restore can report success on each step and still collect errors, so the list is
        // checked after closing.
        if (!restore.ErrorList().isEmpty()) Fail(restore.ErrorList().first());
    }
    // With one iteration, 1 000 000 items over, say, 20 s gives items_per_second of 50 000 rows
    // per second.
    AState.SetItemsProcessed(AState.iterations() * RowCount);
}

void BM_Restore_Gbak(benchmark::State& AState, TRestoreFiles& AFiles) {
    for (auto _ : AState) {
        AState.PauseTiming();
        // The old target is deleted untimed, so each gbak -c run creates the database from
        // nothing.
        QFile::remove(AFiles.TargetPath());
        AState.ResumeTiming();
        TRestoreFiles::Gbak({u"-c"_s, AFiles.ToolBackupPath(), AFiles.TargetPath()});
    }
    AState.SetItemsProcessed(AState.iterations() * RowCount);
}

// Rows per second of each benchmark, the mean of its runs, for the closing ratio.
class TThroughputReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& ARuns) override {
        for (const Run& run : ARuns) {
            const auto items = run.counters.find("items_per_second");
            // Only the mean aggregate over the three repetitions is kept; single runs are skipped.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean" &&
                items != run.counters.end())
                FRowsPerSecond[run.run_name.function_name] = items->second.value;
        }
        // The console output is passed on unchanged.
        ConsoleReporter::ReportRuns(ARuns);
    }
    void PrintRatio() const {
        const double program =
            FRowsPerSecond.count("BM_Restore_Program") ? FRowsPerSecond.at("BM_Restore_Program") : 0;
        const double gbak =
            FRowsPerSecond.count("BM_Restore_Gbak") ? FRowsPerSecond.at("BM_Restore_Gbak") : 0;
        // Printed only when both means were recorded; for example, 40 000 against 50 000 rows/s
        // prints 80 %.
        if (program > 0 && gbak > 0)
            std::printf(
                "restore of %d members: program %.0f rows/s, gbak %.0f rows/s, program/gbak = %.0f %%\n",
                RowCount, program, gbak, 100 * program / gbak);
    }

private:
    std::map<std::string, double> FRowsPerSecond;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // Built once and passed by reference to both benchmarks, so they share one backup and one
    // target path; the temporary folder lives until main returns.
    TRestoreFiles files;
    // Each run moves a million rows; one is a fair measure, and a few of them even out a busy machine.
    benchmark::RegisterBenchmark("BM_Restore_Program", BM_Restore_Program, std::ref(files))
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(false)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_Restore_Gbak", BM_Restore_Gbak, std::ref(files))
        ->Iterations(1)
        ->Repetitions(3)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);

    TThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratio is printed after every benchmark has reported its mean.
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
