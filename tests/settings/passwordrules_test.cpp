/*
 * Checks the password rules: a cashier login is compared case-sensitively after trimming the typed
 * text, a NULL stored password counts as empty, and the owner's password logs in as any cashier.
 * The owner gate compares without regard to case but with no trimming. A database with no
 * connection accepts no login.
 */
#include <gtest/gtest.h>

#include "settings/passwordrules.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

TEST(PasswordRules, LoginAndOwnerGate) {
    TTestDatabase database;
    // These stored passwords feed the login table below: cashier 0 reads Cashier_Pwd_001, 1 reads
    // Cashier_Pwd_002, and 2 reads the NULL Cashier_Pwd_003.
    ASSERT_TRUE(
        database.DB().DoExecNonQuery(u"update t_Sys set Cashier_Pwd_001='abc', Cashier_Pwd_002='x2', "
                                     u"Cashier_Pwd_003=null, Boss_Pwd='Boss' "
                                     "where SysID=1"_s));
    // Each row gives a cashier index, the typed text and whether the login is accepted.
    const struct {
        int Cashier;
        const char16_t* Typed;
        bool Accepted;
    } logins[] = {
        {0, u"abc", true},   {0, u"  abc ", true},                  // blanks around are ignored
        {0, u"ABC", false},                                         // case is not
        {1, u"abc", false},  {1, u"x2", true},     {2, u"", true},  // a NULL password is empty
        {2, u"Boss", true},  {0, u"Boss", true},                    // the owner logs in as any cashier
        {0, u"boss", false},
    };
    for (const auto& c : logins) {
        EXPECT_EQ(TPasswordRules::LoginAccepted(database.DB(), c.Cashier, QString::fromUtf16(c.Typed)),
                  c.Accepted)
            << c.Cashier << " '" << QString::fromUtf16(c.Typed).toStdString() << "'";
    }

    // The stored owner password is passed in directly here rather than read from the database.
    const struct {
        const char16_t* Typed;
        const char16_t* Stored;
        bool Accepted;
    } gates[] = {
        {u"Boss", u"Boss", true},   {u"bOSS", u"Boss", true},  // any case
        {u" Boss", u"Boss", false},                            // but no trimming
        {u"", u"", true},           {u"x", u"", false},
    };
    for (const auto& c : gates) {
        EXPECT_EQ(
            TPasswordRules::BossPasswordAccepted(QString::fromUtf16(c.Typed), QString::fromUtf16(c.Stored)),
            c.Accepted)
            << QString::fromUtf16(c.Typed).toStdString();
    }
}

// Without a connection the settings cannot be read, so even an empty password for cashier 0 is
// refused.
TEST(PasswordRules, NoReadableSettingsMeansNoLogin) {
    TAnyDB disconnected;
    EXPECT_FALSE(TPasswordRules::LoginAccepted(disconnected, 0, QString()));
}
