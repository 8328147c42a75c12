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
    QStringList arguments;
    TProgramStarter::SetStarterForTests([&](const QString& AProgram, const QStringList& AArguments) {
        // The new process must find the database closed and the instance free.
        EXPECT_FALSE(AnyDB->IsConnected());
        EXPECT_FALSE(TSingleInstance(name).OtherInstanceRunning());
        started << AProgram;
        arguments = AArguments;
        return true;
    });

    TProcedure::RestartApp();

    TProgramStarter::SetStarterForTests(nullptr);
    TProcedure::SetInstanceLock(nullptr);
    EXPECT_EQ(started, QStringList{QCoreApplication::applicationFilePath()});
    // It comes back as it was started, on the same database ("--database=" among them).
    EXPECT_EQ(arguments, QCoreApplication::arguments().mid(1));
    EXPECT_FALSE(instance.Held());
}
