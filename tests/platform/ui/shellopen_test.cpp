/*
 * Checks that an opener set with SetShellOpenForTests receives each address given to ShellOpen,
 * and that ShellOpen returns the opener's answer.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/ui/shellopen.h"

using namespace Qt::StringLiterals;

namespace {

TEST(ShellOpenTest, OpenerInPlaceGetsTheAddressAndGivesTheAnswer) {
    QStringList Opened;
    // Answers true only for the first address, so the second call must return false.
    SetShellOpenForTests([&Opened](const QString& AAddress) {
        Opened << AAddress;
        return Opened.size() == 1;
    });
    EXPECT_TRUE(ShellOpen(u"http://www.example.com/价目表"_s));
    EXPECT_FALSE(ShellOpen(u"D:\\backup\\说明.txt"_s));
    // Cleared so later tests use the real opener.
    SetShellOpenForTests(nullptr);
    EXPECT_EQ(Opened, (QStringList{u"http://www.example.com/价目表"_s, u"D:\\backup\\说明.txt"_s}));
}

}  // namespace
