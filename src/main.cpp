/*
 * Enables start tracing, starts the font preload before building QApplication, and waits for it
 * before the program entry runs.
 */
#include <QApplication>

#include "app/programentry.h"
#include "core/starttrace.h"
#include "platform/ui/fontconfigpreload.h"

int main(int argc, char** argv) {
    StartTrace::Enable(argc, argv);
    StartTrace::Step("main");
    TFontConfigPreload fontConfiguration;
    QApplication application(argc, argv);
    StartTrace::Step("QApplication");
    fontConfiguration.Wait();
    return TProgramEntry::Run(application);
}
