#include <gtest/gtest.h>

#include "support/ui/testglobals.h"
#include "widgets/launcher.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

// A window below app/ opens another subsystem's window through the launcher that start-up installs.
TEST(Launcher, OpensTheProgramsDialogsForWindowsBelowApp) {
    TTestGlobals globals;
    TScopedModalHandler handler;
    int orderID = 0;
    bool isCheckOut = true;
    EXPECT_FALSE(TLauncher::Instance().Show_DlgOrder(orderID, isCheckOut));
    EXPECT_FALSE(isCheckOut);
    int acceptMoney = 0;
    int presentMoney = 0;
    EXPECT_FALSE(TLauncher::Instance().Show_DlgPutMoneyRule(acceptMoney, presentMoney));
    EXPECT_EQ(handler.Dialogs, (QStringList{u"DlgOrder"_s, u"DlgPutMoneyRule"_s}));
}
