#include <QApplication>

#include "app/programentry.h"
#include "core/starttrace.h"

int main(int argc, char** argv) {
    StartTrace::Enable(argc, argv);
    StartTrace::Step("main");
    QApplication application(argc, argv);
    StartTrace::Step("QApplication");
    return TProgramEntry::Run(application);
}
