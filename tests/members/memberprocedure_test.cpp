#include <gtest/gtest.h>

#include <QRegularExpression>

#include "data/anydb.h"
#include "members/memberprocedure.h"
#include "support/issuedmember.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

// Expected digests were computed apart from this program, by the rule stored digests follow: the MD5
// message is the first N bytes of the N-unit text's UTF-16LE bytes, its 64-byte pieces 128 bytes apart.
TEST(MemberProcedure, PasswordDigestFollowsTheStoredRule) {
    const QString seventy = u"abcdefghij"_s.repeated(7);
    const struct {
        const char* Case;
        QString Password;
        QString Digest;
    } cases[] = {
        {"six digits", u"123456"_s, u"3156E916CC4F2BCB71926FC01ECA0234"_s},
        // Only the first six bytes, "123" in UTF-16, reach the digest.
        {"same first three digits", u"123999"_s, u"3156E916CC4F2BCB71926FC01ECA0234"_s},
        {"differs in the third digit", u"124456"_s, u"DFB6A45ACDBB8268B417BAA845DDDF40"_s},
        {"one digit longer", u"1234567"_s, u"12AE907DEC1DCF5D735CB113076C70BA"_s},
        {"empty", QString(), u"64EDFB19B24E949AE3240B68BAD28BAC"_s},
        {"Chinese", u"会员密码"_s, u"9E4724E43F3FF4B1E4296BDED5062A7B"_s},
        {"second piece", seventy, u"AE5AF363B532622EE7FBD305A433DA71"_s},
        // Unit 65 lies at bytes 130-131, inside the second piece (bytes 128-133).
        {"second piece differs", QString(seventy).replace(65, 1, u'X'),
         u"78C9DFC57357C2877124AB106FB50A32"_s},
        // Unit 40 lies at bytes 80-81, between the two pieces.
        {"between the pieces", QString(seventy).replace(40, 1, u'X'), u"AE5AF363B532622EE7FBD305A433DA71"_s},
    };
    const QRegularExpression upperHex(u"^[0-9A-F]{32}$"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString digest = TMemberProcedure::GetPasswordMD5(c.Password);
        EXPECT_EQ(digest, c.Digest);
        EXPECT_TRUE(upperHex.match(digest).hasMatch());
    }
}

TEST(MemberProcedure, NextMemberIDStaysAboveMemberIDsThatOrdersCarry) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    EXPECT_EQ(TMemberProcedure::GetNextMemberID(db), 1);
    for (int id = 1; id <= 5; ++id) IssueMember(db, {.MemberID = id, .CardNo = QString::number(id)});
    EXPECT_EQ(TMemberProcedure::GetNextMemberID(db), 6);

    // Member 5 paid an order and was deleted later: 5 is not given again.
    ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Order (OrderID, MemberID) values (1, 5)"_s));
    ASSERT_TRUE(db.DoDelete(u"t_Member"_s, u"MemberID"_s, 5));
    EXPECT_EQ(TMemberProcedure::GetNextMemberID(db), 6);
    ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Order (OrderID, MemberID) values (2, 9)"_s));
    EXPECT_EQ(TMemberProcedure::GetNextMemberID(db), 10);

    // The IDs are used up: no fallback to an issued number.
    IssueMember(db, {.MemberID = 2147483647, .CardNo = u"last"_s});
    EXPECT_EQ(TMemberProcedure::GetNextMemberID(db), 0);
}
