#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/globalobjects.h"
#include "data/anydbfirebird.h"
#include "platform/programstarter.h"
#include "platform/singleinstance.h"
#include "support/ui/testglobals.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

TEST(RestartApp, LetsGoOfDatabaseAndInstanceThenStartsItselfAgain) {
    TTestGlobals globals;
    const QString name = u"salon_restart_test_%1"_s.arg(QCoreApplication::applicationPid());
    TSingleInstance instance(name);
    ASSERT_TRUE(instance.Acquire());
    TProcedure::SetInstanceLock(&instance);
    QStringList started;
    TProgramStarter::SetStarterForTests([&](const QString& AProgram, const QStringList&) {
        // The new process must find the database closed and the instance free.
        EXPECT_FALSE(AnyDB->IsConnected());
        EXPECT_FALSE(TSingleInstance(name).OtherInstanceRunning());
        started << AProgram;
        return true;
    });

    TProcedure::RestartApp();

    TProgramStarter::SetStarterForTests(nullptr);
    TProcedure::SetInstanceLock(nullptr);
    EXPECT_EQ(started, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_FALSE(instance.Held());
}
