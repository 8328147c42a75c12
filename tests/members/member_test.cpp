/*
 * Tests TMember against a test database. It covers loading by ID, card number and card code, and
 * guarded updates that change a row only while it still holds the values read before. It also
 * covers password storage, the lost flag, card changes, and the texts of the duplicate-card boxes.
 * Rows are created with IssueMember, and Stored reloads a member by ID. TBoxes captures message
 * boxes so their text, caption and flags can be compared. One test opens a second Firebird
 * connection to the same database file to act as another workstation.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/messagesink.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbtransaction.h"
#include "data/firebird/xfirebird.h"
#include "members/member.h"
#include "members/memberprocedure.h"
#include "support/issuedmember.h"
#include "support/messageboxes.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Stored uses EXPECT rather than ASSERT. A missing row is reported and a default TMember is
// returned, so the caller's remaining checks still run.
TMember Stored(TAnyDB& db, int memberID) {
    TMember member;
    EXPECT_TRUE(member.LoadByMemberID(db, memberID));
    return member;
}

}  // namespace

TEST(Member, LoadsByIDCardNumberAndCardCode) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // Fields not named take the argument type's defaults. The level name checked for member 1
    // below is not passed here.
    IssueMember(db, {.MemberID = 1, .CardNo = u"1234567890"_s, .CardCode = u"A1B2"_s, .Balance = 88.5});
    IssueMember(db, {.MemberID = 2, .CardNo = u"000002"_s, .MemberName = u"李四"_s});

    const struct {
        const char* Case;
        std::function<bool(TMember&)> Load;
        int ExpectedID;  // 0: none found
    } cases[] = {
        {"by ID", [&](TMember& m) { return m.LoadByMemberID(db, 2); }, 2},
        {"missing ID", [&](TMember& m) { return m.LoadByMemberID(db, 99); }, 0},
        {"by card number", [&](TMember& m) { return m.LoadByCardNo(db, u"1234567890"_s); }, 1},
        {"card number is matched exactly", [&](TMember& m) { return m.LoadByCardNo(db, u"00000"_s); }, 0},
        // Cut to its column's 10 bytes it would name card 1234567890.
        {"card number longer than its column",
         [&](TMember& m) { return m.LoadByCardNo(db, u"12345678901"_s); }, 0},
        {"empty card number", [&](TMember& m) { return m.LoadByCardNo(db, QString()); }, 0},
        {"by card code", [&](TMember& m) { return m.LoadByCardCode(db, u"A1B2"_s); }, 1},
        {"missing card code", [&](TMember& m) { return m.LoadByCardCode(db, u"A1B3"_s); }, 0},
        // Member 2 has no card code: an empty code must not find it.
        {"empty card code", [&](TMember& m) { return m.LoadByCardCode(db, QString()); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TMember member;
        // The sentinel name shows that a load which finds nothing leaves the member's fields
        // untouched; the check is made when ExpectedID is 0.
        member.MemberName = u"原值"_s;
        EXPECT_EQ(c.Load(member), c.ExpectedID != 0);
        EXPECT_EQ(member.MemberID, c.ExpectedID);
        if (c.ExpectedID == 0) {
            EXPECT_EQ(member.MemberName, u"原值"_s);
        }
    }
    const TMember first = Stored(db, 1);
    EXPECT_EQ(first.CardCode, u"A1B2"_s);
    EXPECT_EQ(first.MemberLevelName, u"普通会员"_s);
    EXPECT_DOUBLE_EQ(first.Balance, 88.5);
}

TEST(Member, GuardedUpdatesChangeOnlyARowThatStillHoldsTheOldValues) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // Every case starts from balance 100 and point 10, because the rollback after each case undoes
    // its change while the issued row stays.
    IssueMember(db, {.MemberID = 1, .Balance = 100, .Point = 10});

    const struct {
        const char* Case;
        std::function<bool()> Update;
        bool Changed;
        double Balance;
        int Point;
    } cases[] = {
        {"balance", [&] { return TMember::T_UpdateBalance(db, 1, 80, 100); }, true, 80, 10},
        {"stale balance", [&] { return TMember::T_UpdateBalance(db, 1, 80, 90); }, false, 100, 10},
        {"point", [&] { return TMember::T_UpdatePoint(db, 1, 15, 10); }, true, 100, 15},
        {"stale point", [&] { return TMember::T_UpdatePoint(db, 1, 15, 9); }, false, 100, 10},
        {"both", [&] { return TMember::T_UpdateBalanceAndPoint(db, 1, 70, 100, 20, 10); }, true, 70, 20},
        {"both, balance stale", [&] { return TMember::T_UpdateBalanceAndPoint(db, 1, 70, 99, 20, 10); },
         false, 100, 10},
        {"both, point stale", [&] { return TMember::T_UpdateBalanceAndPoint(db, 1, 70, 100, 20, 11); }, false,
         100, 10},
        {"another member", [&] { return TMember::T_UpdateBalance(db, 2, 80, 100); }, false, 100, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(c.Update(), c.Changed);
        const TMember member = Stored(db, 1);
        EXPECT_DOUBLE_EQ(member.Balance, c.Balance);
        EXPECT_EQ(member.Point, c.Point);
        // Rolling back here restores the issued values before the next case; without it, "stale
        // balance" would meet 80 instead of 100.
        ASSERT_TRUE(db.RollbackTrans());
    }
}

TEST(Member, BalanceChangedByAnotherWorkstationIsNotOverwritten) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    IssueMember(db, {.MemberID = 1, .Balance = 100});
    const double readBalance = Stored(db, 1).Balance;
    // The read of 100 is committed, so the second connection's change is made and committed while
    // this side holds nothing open.
    ASSERT_TRUE(db.CommitTrans());

    // The second connection is opened on the same file to play another workstation, which sets the
    // balance to 150 and commits.
    auto other = TxFirebird::CreateIBDatabaseWithTrans(t.Path());
    other->Open();
    other->DefaultTransaction->StartTransaction();
    other->DefaultTransaction->ExecuteImmediate(u"update t_Member set Balance=150 where MemberID=1"_s);
    other->DefaultTransaction->Commit();
    TxFirebird::FreeIBDatabaseWithTrans(other);

    // The guard compares against the read 100 but finds 150, so the stale update fails. After a
    // rollback, rereading gives 150, and 150 - 30 = 120 is written.
    EXPECT_FALSE(TMember::T_UpdateBalance(db, 1, readBalance - 30, readBalance));
    EXPECT_TRUE(db.RollbackTrans());
    const double fresh = Stored(db, 1).Balance;
    EXPECT_DOUBLE_EQ(fresh, 150);
    EXPECT_TRUE(TMember::T_UpdateBalance(db, 1, fresh - 30, fresh));
    EXPECT_DOUBLE_EQ(Stored(db, 1).Balance, 120);
}

TEST(Member, PasswordIsStoredAsMaskAndDigestOnly) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    IssueMember(db, {.MemberID = 1});
    TBoxes boxes;
    ASSERT_TRUE(TMember::T_UpdatePassword(db, 1, u"123456"_s));
    TMember member = Stored(db, 1);
    // The stored Pwd is six stars for the six characters, and PwdMD5 is the digest of the text.
    // This test checks that these two columns hold only those values.
    EXPECT_EQ(member.Pwd, u"******"_s);
    EXPECT_EQ(member.PwdMD5, TMemberProcedure::GetPasswordMD5(u"123456"_s));

    // The mask would not fit its column.
    EXPECT_FALSE(TMember::T_UpdatePassword(db, 1, QString(21, u'7')));
    // The refused 21-character password leaves the earlier mask in place and shows one error box.
    EXPECT_EQ(Stored(db, 1).Pwd, u"******"_s);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, u"消费密码最多20位。"_s);
    EXPECT_EQ(boxes.Shown[0].Flags, MB_ICONERROR);
}

TEST(Member, LossFlagAndCardChange) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    IssueMember(db, {.MemberID = 1, .CardNo = u"000001"_s, .CardCode = u"OLD"_s});
    ASSERT_TRUE(TMember::T_UpdateIsLost(db, 1, true));
    EXPECT_TRUE(Stored(db, 1).IsLost);
    ASSERT_TRUE(TMember::T_UpdateIsLost(db, 1, false));
    EXPECT_FALSE(Stored(db, 1).IsLost);

    // T_UpdateCardCode takes the code before the number. Afterwards the member is found by the new
    // number, and the old code finds nobody.
    ASSERT_TRUE(TMember::T_UpdateCardCode(db, 1, u"NEW"_s, u"新卡001"_s));
    TMember moved;
    EXPECT_TRUE(moved.LoadByCardNo(db, u"新卡001"_s));
    EXPECT_EQ(moved.CardCode, u"NEW"_s);
    EXPECT_FALSE(TMember().LoadByCardCode(db, u"OLD"_s));
}

// Lengths are counted in bytes, with each Chinese character taking two. "新卡0000001" is 2×2 + 7 =
// 11 bytes against a 10-byte limit. Every refusal shows exactly one box and leaves both columns as
// issued.
TEST(Member, CardChangeRefusesTextsItsColumnsCannotHold) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    IssueMember(db, {.MemberID = 1, .CardNo = u"000001"_s, .CardCode = u"OLD"_s});
    const struct {
        const char* Case;
        QString CardCode;
        QString CardNo;
        QString Message;
    } cases[] = {
        {"card number of 11 bytes", u"NEW"_s, u"新卡0000001"_s,
         u"会员卡号最多10个字节（一个汉字占两个字节），现在是11个字节。"_s},
        {"card code of 21 bytes", QString(21, u'9'), u"000002"_s,
         u"磁卡ID卡编码最多20个字节（一个汉字占两个字节），现在是21个字节。"_s},
        {"character outside the code page", u"NEW"_s, u"卡😀"_s,
         u"会员卡号中的“😀”无法保存，请改用其他字符。"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TBoxes boxes;
        EXPECT_FALSE(TMember::T_UpdateCardCode(db, 1, c.CardCode, c.CardNo));
        ASSERT_EQ(boxes.Shown.size(), 1);
        EXPECT_EQ(boxes.Shown[0].Text, c.Message);
        const TMember member = Stored(db, 1);
        EXPECT_EQ(member.CardNo, u"000001"_s);
        EXPECT_EQ(member.CardCode, u"OLD"_s);
    }
}

TEST(Member, BoxesForAnAlreadyIssuedCard) {
    TMember member;
    member.CardNo = u"000007"_s;
    member.MemberName = u"王五"_s;
    member.MemberLevelName = u"金卡"_s;
    member.MobileNumber = u"13800000000"_s;
    member.IdentityCardNumber = u"110101199001010011"_s;
    member.Point = 7;
    member.Balance = 1234.5;
    const QString registration =
        u"ID卡编码：\n会员卡号：000007\n会员姓名：王五\n会员级别：金卡\n手机号码：13800000000\n"
        u"证件号码：110101199001010011\n积    分：7\n卡内余额：￥1234.50"_s;
    // ToStrings_Existed prints the balance with two decimals, so 1234.5 appears as 1234.50, and
    // with no card code set the code line stays empty.
    EXPECT_EQ(member.ToStrings_Existed(), registration);

    TBoxes boxes;
    member.MsgBox_ExistCardNo();
    member.CardCode = u"C9"_s;
    member.MsgBox_ExistCardCode();
    ASSERT_EQ(boxes.Shown.size(), 2);
    EXPECT_EQ(boxes.Shown[0].Text,
              u"数据库中已经存在会员卡<000007>，说明这张卡已经发放出去了。\n\n"
              u"数据库中的登记信息如下\n"_s +
                  registration);
    // The code box has an extra blank line in its heading. mid(6) drops the six characters
    // "ID卡编码：", so the expected text puts C9 after that label and keeps the rest of the
    // registration.
    EXPECT_EQ(boxes.Shown[1].Text,
              u"数据库中已经存在磁卡ID卡编码<C9>，说明这张卡已经发放出去了。\n\n\n"
              u"数据库中的登记信息如下\n\n"_s +
                  u"ID卡编码：C9"_s + registration.mid(6));
    for (const auto& box : boxes.Shown) {
        EXPECT_EQ(box.Caption, u"重复的会员卡"_s);
        EXPECT_EQ(box.Flags, MB_ICONERROR);
    }
}
