#include <QApplication>

#include "app/earlyattach.h"
#include "app/programentry.h"
#include "core/starttrace.h"

int main(int argc, char** argv) {
    StartTrace::Enable(argc, argv);
    StartTrace::Step("main");
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    TEarlyAttach::Begin(arguments);
    QApplication application(argc, argv);
    StartTrace::Step("QApplication");
    return TProgramEntry::Run(application);
}
