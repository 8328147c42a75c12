/*
 * Runs a private Firebird server through a shell script, passing the object's own temporary folder
 * as an argument. On start the script prints the database location; on failure its output becomes
 * the problem text. Stop and Start take the server away and bring it back on the port parsed from
 * that location. Header runs the statistics tool against the location, and TTillSession opens a
 * connection as one till would.
 */
#include "support/firebirdserver.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "data/firebird/firebirdconnectionparams.h"

using namespace Qt::StringLiterals;

TFirebirdServer::TFirebirdServer() {
    if (!QFileInfo::exists(u"/usr/sbin/firebird"_s)) {
        FProblem = u"the Firebird server (Debian package firebird3.0-server) is not installed"_s;
        return;
    }
    QString output;
    // trimmed strips the line break after the printed location.
    if (RunScript({u"start"_s, FFolder.path()}, output))
        FLocation = output.trimmed();
    else
        FProblem = output;
}

TFirebirdServer::~TFirebirdServer() {
    Stop();
}

void TFirebirdServer::Stop() {
    QString output;
    // Only a started server is stopped. FLocation stays set, so Start can reuse the port.
    if (Available()) RunScript({u"stop"_s, FFolder.path()}, output);
}

bool TFirebirdServer::Start() {
    const QString port = FLocation.section(u':', 0, 0).section(u'/', 1);
    QString output;
    return RunScript({u"start"_s, FFolder.path(), port}, output);
}

bool TFirebirdServer::RunScript(const QStringList& AArguments, QString& AOutput) {
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"SALON_INITDB"_s, QCoreApplication::applicationDirPath() + u"/initdb"_s);
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(SALON_SCRIPTS_DIR "/firebird-server.sh"), AArguments);
    // Waits at most a minute. A timeout counts as failure, but whatever output came is still
    // returned.
    const bool finished = script.waitForFinished(60000);
    AOutput = QString::fromLocal8Bit(script.readAllStandardOutput() + script.readAllStandardError());
    return finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

TFirebirdServer::THeader TFirebirdServer::Header() const {
    QProcess stat;
    stat.start(u"fbstat"_s, {u"-h"_s, u"-user"_s, u"SYSDBA"_s, u"-password"_s, u"plumtrees"_s, FLocation});
    stat.waitForFinished(60000);
    THeader header;
    for (const QString& line : QString::fromLocal8Bit(stat.readAllStandardOutput()).split(u'\n')) {
        const QStringList words = line.simplified().split(u' ');
        // Each counter is the last word of the line that names it; a line that never appears
        // leaves -1.
        if (line.contains(u"Oldest snapshot"_s)) header.OldestSnapshot = words.last().toLongLong();
        if (line.contains(u"Next transaction"_s)) header.NextTransaction = words.last().toLongLong();
    }
    return header;
}

TTillSession::TTillSession(const QString& ALocation) {
    // FDm is declared before FSession, so its database and transaction objects exist when the
    // session is bound to them, before the parameters are set and the connection opens.
    FSession.BindIBDatabase(&FDm.IBDatabase1, &FDm.IBTransaction1);
    FSession.SetConnectionParams(TFirebirdConnectionParams::ForLocation(ALocation));
    FConnected = FSession.OpenConnection();
}
