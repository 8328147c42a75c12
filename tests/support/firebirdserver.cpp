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
    if (RunScript({u"start"_s, FFolder.path()}, output))
        FLocation = output.trimmed();
    else
        FProblem = output;
}

TFirebirdServer::~TFirebirdServer() {
    QString output;
    if (Available()) RunScript({u"stop"_s, FFolder.path()}, output);
}

bool TFirebirdServer::RunScript(const QStringList& AArguments, QString& AOutput) {
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"SALON_INITDB"_s, QCoreApplication::applicationDirPath() + u"/initdb"_s);
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(SALON_SCRIPTS_DIR "/firebird-server.sh"), AArguments);
    const bool finished = script.waitForFinished(60000);
    AOutput = QString::fromLocal8Bit(script.readAllStandardOutput() + script.readAllStandardError());
    return finished && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

TTillSession::TTillSession(const QString& ALocation) {
    FSession.BindIBDatabase(&FDm.IBDatabase1, &FDm.IBTransaction1);
    FSession.SetConnectionParams(TFirebirdConnectionParams::ForLocation(ALocation));
    FConnected = FSession.OpenConnection();
}
