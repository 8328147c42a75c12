// Creates a delivered shop database file: initdb PATH. Refuses to overwrite an existing file.
#include <QCoreApplication>
#include <QTextStream>

#include "data/firebird/databasefile.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // An option ("--help") is no file name: without this it would become one.
    if (app.arguments().size() != 2 || app.arguments().at(1).startsWith(u'-')) {
        err << "usage: initdb PATH\n";
        return 2;
    }
    const QString path = app.arguments().at(1);
    QString error;
    if (!TDatabaseFile::Create(path, TDatabaseFile::TContent::Delivered, error)) {
        err << "initdb: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created " << path << "\n";
    return 0;
}
