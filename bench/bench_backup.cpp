// Backing up a served database of a million members as the tills do it: a till on another computer has
// the server's backup service send the backup here (beside gbak backing up the same database through the
// server), and the main till copies the served file, frozen through the server, as the embedded file is
// copied. The end of the run prints how the service's rows per second compare with gbak's.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "data/firebird/databasefile.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbfilecopy.h"
#include "data/firebird/fbservice.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/firebirdconnectionparams.h"
#include "data/firebird/xfirebird.h"
#include "millionmembers.h"
#include "ratioreporter.h"
#include "serverscript.h"

using namespace Qt::StringLiterals;

namespace {

// The members' database served by a server of the benchmark's own (scripts/firebird-server.sh).
class TServedMembers {
public:
    TServedMembers() {
        const QString path = FFolder.filePath(u"db.dat"_s);
        QString error;
        if (!TDatabaseFile::Create(path, TDatabaseFile::TContent::Delivered, error))
            qFatal("Cannot create %s: %s", qPrintable(path), qPrintable(error));
        try {
            auto database = TxFirebird::CreateIBDatabaseWithTrans(path);
            database->Open();
            TFbTransaction& transaction = StartedTransaction(*database);
            transaction.ExecuteImmediate(FillMembersSql(MillionMembers));
            transaction.Commit();
            TxFirebird::FreeIBDatabaseWithTrans(database);
        } catch (const TFbError& e) {
            qFatal("Cannot fill the members: %s", qPrintable(e.Message()));
        }
        FLocation = RunServerScript({u"start"_s, FFolder.path()}).trimmed();
    }
    ~TServedMembers() { RunServerScript({u"stop"_s, FFolder.path()}); }
    TServedMembers(const TServedMembers&) = delete;
    TServedMembers& operator=(const TServedMembers&) = delete;

    // As the main till names it, and as a till that does not hold the file does (by its alias).
    TFirebirdConnectionParams MainTill() const { return TFirebirdConnectionParams::ForLocation(FLocation); }
    TFirebirdConnectionParams OtherTill() const {
        return TFirebirdConnectionParams::ForLocation(FLocation.section(u':', 0, 0) + u":salon"_s);
    }
    QString Location() const { return FLocation; }
    QString BackupPath() const { return FBackups.filePath(u"backup.bak"_s); }

private:
    QTemporaryDir FFolder;
    QTemporaryDir FBackups;  // the till's backup folder
    QString FLocation;
};

void Fail(const QString& AWhat) {
    std::fprintf(stderr, "%s\n", qPrintable(AWhat));
    std::exit(1);
}

// The service's stream alone, into a file in the engine's backup format, as gbak writes it.
void BM_Backup_Service(benchmark::State& AState, TServedMembers& AServed) {
    const TFirebirdConnectionParams till = AServed.OtherTill();
    for (auto _ : AState) {
        QFile file(AServed.BackupPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail(file.errorString());
        try {
            TFbService(till.ServerIP, till.UserName, till.Password)
                .Backup(till.AliasName, [&file](const QByteArray& ABytes) { return file.write(ABytes) > 0; });
        } catch (const TFbError& e) {
            Fail(e.Message());
        }
    }
    AState.SetItemsProcessed(AState.iterations() * MillionMembers);
}

void BM_Backup_Gbak(benchmark::State& AState, TServedMembers& AServed) {
    for (auto _ : AState) {
        AState.PauseTiming();
        QFile::remove(AServed.BackupPath());
        AState.ResumeTiming();
        QProcess gbak;
        gbak.start(u"gbak"_s, {u"-b"_s, u"-user"_s, u"SYSDBA"_s, u"-password"_s, AServed.MainTill().Password,
                               AServed.Location(), AServed.BackupPath()});
        if (!gbak.waitForFinished(-1) || gbak.exitCode() != 0)
            Fail(u"gbak failed: "_s + QString::fromLocal8Bit(gbak.readAllStandardError()));
    }
    AState.SetItemsProcessed(AState.iterations() * MillionMembers);
}

// The backup of AFrom as the program takes it: a database file in the till's backup folder.
void BM_Backup_Program(benchmark::State& AState, TServedMembers& AServed,
                       TFirebirdConnectionParams (TServedMembers::*AFrom)() const) {
    for (auto _ : AState) {
        QString error;
        if (!TFbFileCopy::Backup((AServed.*AFrom)(), AServed.BackupPath(), &error)) Fail(error);
    }
    AState.SetItemsProcessed(AState.iterations() * MillionMembers);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    TServedMembers served;
    // Each run moves a million rows; one is a fair measure on its own.
    const auto once = [](benchmark::internal::Benchmark* ABenchmark) {
        ABenchmark->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
    };
    once(benchmark::RegisterBenchmark("BM_Backup_Service", BM_Backup_Service, std::ref(served)));
    once(benchmark::RegisterBenchmark("BM_Backup_Gbak", BM_Backup_Gbak, std::ref(served)));
    once(benchmark::RegisterBenchmark("BM_Backup_OtherTill", BM_Backup_Program, std::ref(served),
                                      &TServedMembers::OtherTill));
    once(benchmark::RegisterBenchmark("BM_Backup_MainTill", BM_Backup_Program, std::ref(served),
                                      &TServedMembers::MainTill));

    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Equal rows on both sides: gbak's time over the service's is the service's rows per second over gbak's.
    reporter.PrintRatio("backup of a million members", "BM_Backup_Gbak", "BM_Backup_Service", "gbak/service");
    reporter.PrintRatio("the other till's whole backup", "BM_Backup_Gbak", "BM_Backup_OtherTill",
                        "gbak/till");
    benchmark::Shutdown();
    return 0;
}
