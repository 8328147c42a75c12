// Starts and stops a Firebird server of a benchmark's own with scripts/firebird-server.sh, which makes its
// database with initdb from beside the benchmark when the folder has none.

#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// The script's output: for "start DIR", the name the tills connect to.
inline QString RunServerScript(const QStringList& AArguments) {
    using namespace Qt::StringLiterals;
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"SALON_INITDB"_s, QCoreApplication::applicationDirPath() + u"/initdb"_s);
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(SALON_SCRIPTS_DIR "/firebird-server.sh"), AArguments);
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        qFatal("firebird-server.sh failed: %s", script.readAllStandardError().constData());
    return QString::fromLocal8Bit(script.readAllStandardOutput());
}
