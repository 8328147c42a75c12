/*
 * Tests TMemberEdit's checks and writes for issuing and editing cards, and TCardChange's refusal
 * and card swap. Each check returns the name of the refused column, or an empty name on
 * acceptance, and shows one box captured by TBoxes. The tests compare that name and a part of the
 * box text. Writes go through InsertNewCard, UpdateMemberData and TCardChange::Change, and are
 * reloaded with Stored. The swap is also read back through TMemberHistory::Open.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/cardchange.h"
#include "members/member.h"
#include "members/memberedit.h"
#include "members/memberhistory.h"
#include "support/issuedmember.h"
#include "support/messageboxes.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// NewCard sets only the number, name and level, and leaves MemberID as constructed so
// InsertNewCard can assign it.
TMember NewCard(const QString& ACardNo) {
    TMember member;
    member.CardNo = ACardNo;
    member.MemberName = u"王小美"_s;
    member.MemberLevelName = u"普通会员"_s;
    return member;
}

TMember Stored(TAnyDB& ADB, int AMemberID) {
    TMember member;
    EXPECT_TRUE(member.LoadByMemberID(ADB, AMemberID));
    return member;
}

}  // namespace

// Card numbers are limited both in characters and in bytes. Nine digits pass and ten are refused.
// Nine Chinese characters are 18 bytes, over the 10-byte limit. The name "一二三四五六七八九十壹" is 11
// characters, or 22 bytes, over its 20.
TEST(MemberEdit, ANewCardIsCheckedBeforeItIsWritten) {
    TTestDatabase t;
    IssueMember(t.DB(), {.MemberID = 1, .CardNo = u"000001"_s, .MemberName = u"张三"_s});
    const struct {
        const char* Name;
        QString CardNo;
        QString MemberName;
        QString Column;  // of the refused box; empty when accepted
        QString Message;
    } cases[] = {
        {"nine characters", u"123456789"_s, u"李四"_s, {}, {}},
        {"ten characters", u"1234567890"_s, u"李四"_s, u"CardNo"_s, u"卡号位数不能超过9位"_s},
        {"blanks only", u"   "_s, u"李四"_s, u"CardNo"_s, u"会员卡号不能为空"_s},
        {"another member's number", u"000001"_s, u"李四"_s, u"CardNo"_s, u"会员卡<000001>"_s},
        {"a name the code page lacks", u"7"_s, u"李\U0001F600"_s, u"MemberName"_s,
         u"会员姓名中的“\U0001F600”"_s},
        {"a name beyond its column", u"7"_s, u"一二三四五六七八九十壹"_s, u"MemberName"_s,
         u"会员姓名最多20个字节"_s},
        {"nine Chinese characters are too many bytes", u"一二三四五六七八九"_s, u"李四"_s, u"CardNo"_s,
         u"会员卡号最多10个字节"_s},
    };
    for (const auto& c : cases) {
        TBoxes boxes;
        TMember member = NewCard(c.CardNo);
        member.MemberName = c.MemberName;
        // The returned name is the refused column and is empty on acceptance, which is why
        // accepted cases expect no box at all.
        EXPECT_EQ(TMemberEdit::RefusedNewCard(t.DB(), member), c.Column) << c.Name;
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(boxes.Shown.isEmpty()) << c.Name;
        } else {
            ASSERT_EQ(boxes.Shown.size(), 1) << c.Name;
            EXPECT_TRUE(boxes.Shown[0].Text.contains(c.Message))
                << c.Name << ": " << boxes.Shown[0].Text.toStdString();
        }
    }
}

TEST(MemberEdit, ASwipedCodeIsTheCardNumberOnlyWhenItIsANumber) {
    const struct {
        QString Code;
        QString CardNo;
    } cases[] = {{u"000123"_s, u"000123"_s}, {u"A1B2"_s, {}}, {u"0"_s, {}}, {{}, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(TMemberEdit::CardNoOfSwipedCode(c.Code), c.CardNo) << c.Code.toStdString();
}

TEST(MemberEdit, ACardCodeIsFreeForItsOwnMemberOnly) {
    TTestDatabase t;
    IssueMember(t.DB(), {.MemberID = 1, .CardNo = u"000001"_s, .CardCode = u"A1"_s});
    TBoxes boxes;
    // A code counts as free when it is held by nobody, or by the member being edited, as with ID 1
    // for A1. ID 0 asks whether anyone holds it at all.
    EXPECT_TRUE(TMemberEdit::CardCodeIsFree(t.DB(), u"A1"_s, 1));
    EXPECT_TRUE(TMemberEdit::CardCodeIsFree(t.DB(), u"B2"_s, 0));
    EXPECT_TRUE(boxes.Shown.isEmpty());
    // For member 2, A1 is taken by member 1. The call shows one duplicate box whose text includes
    // the holder's registration.
    EXPECT_FALSE(TMemberEdit::CardCodeIsFree(t.DB(), u"A1"_s, 2));
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Caption, u"重复的会员卡"_s);
    EXPECT_TRUE(boxes.Shown[0].Text.contains(u"会员姓名：张三"_s));
}

TEST(MemberEdit, ANewCardGetsTheNextIDAndAFailedInsertIsRolledBackAndTold) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    IssueMember(db, {.MemberID = 4, .CardNo = u"000004"_s});
    TMember member = NewCard(u"000005"_s);
    member.Remarks = u"喜欢红色"_s;
    ASSERT_TRUE(TMemberEdit::InsertNewCard(db, member));
    // With member 4 as the only row, the new card becomes member 5, and its remarks are stored
    // with it.
    EXPECT_EQ(member.MemberID, 5);
    EXPECT_EQ(Stored(db, 5).Remarks, u"喜欢红色"_s);

    // Another workstation's insert that holds the key when this one is written.
    for (const QString& ddl : {u"create exception e_busy 'key taken by another desk'"_s,
                               u"create trigger t_member_busy for t_Member before insert as begin exception "
                               "e_busy; end"_s}) {
        // The call's result is ignored here, so errors are read from LastError. The exception and
        // the trigger make every following insert into t_Member fail with the exception's text.
        db.DoExecNonQuery(ddl);
        ASSERT_EQ(db.LastError(), QString());
        ASSERT_TRUE(db.CommitTrans());
    }
    TBoxes boxes;
    TMember refused = NewCard(u"000006"_s);
    EXPECT_FALSE(TMemberEdit::InsertNewCard(db, refused));
    // The failed insert leaves MemberID at 0, shows the database's message in one box, and writes
    // no row for 000006.
    EXPECT_EQ(refused.MemberID, 0);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_TRUE(boxes.Shown[0].Text.contains(u"key taken by another desk"_s))
        << boxes.Shown[0].Text.toStdString();
    TMember none;
    EXPECT_FALSE(none.LoadByCardNo(db, u"000006"_s));
}

TEST(MemberEdit, TheMemberDialogKeepsBalancePointsAndPassword) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    IssueMember(db, {.MemberID = 1, .CardNo = u"000001"_s, .CardCode = u"A1"_s, .Balance = 100, .Point = 7});
    IssueMember(db, {.MemberID = 2, .CardNo = u"000002"_s, .CardCode = u"B2"_s});
    TMember edited = Stored(db, 1);
    // Meanwhile the card is charged at another workstation.
    ASSERT_TRUE(TMember::T_UpdateBalanceAndPoint(db, 1, 150, 100, 9, 7) && db.CommitTrans());

    TBoxes boxes;
    edited.CardCode = u"B2"_s;
    EXPECT_EQ(TMemberEdit::RefusedChange(db, edited), u"CardCode"_s) << "a code another member holds";
    EXPECT_EQ(boxes.Shown.size(), 1);
    edited.CardCode = u"A9"_s;
    edited.MemberName = u"张三丰"_s;
    edited.IsLost = true;
    EXPECT_EQ(TMemberEdit::RefusedChange(db, edited), QString());
    // The stored row keeps 150 and 9 after the update. UpdateMemberData does not write back the
    // stale balance and points from the edited copy.
    ASSERT_TRUE(TMemberEdit::UpdateMemberData(db, edited));
    const TMember stored = Stored(db, 1);
    EXPECT_EQ(stored.CardCode, u"A9"_s);
    EXPECT_EQ(stored.MemberName, u"张三丰"_s);
    EXPECT_TRUE(stored.IsLost);
    EXPECT_EQ(stored.Balance, 150);
    EXPECT_EQ(stored.Point, 9);
}

TEST(CardChange, OnlyANewCodeOrNumberOfNoOtherMemberIsTaken) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    const TMember member = IssueMember(db, {.MemberID = 1, .CardNo = u"000001"_s, .CardCode = u"A1"_s});
    IssueMember(db, {.MemberID = 2, .CardNo = u"000002"_s, .CardCode = u"B2"_s});
    const struct {
        const char* Name;
        QString Code;
        QString CardNo;
        QString Column;
        QString Message;
    } cases[] = {
        {"only the number", u"A1"_s, u"000009"_s, {}, {}},
        {"only the code, the number stays the member's own", u"C3"_s, u"000001"_s, {}, {}},
        {"neither, in other letter case", u"a1"_s, u" 000001 "_s, u"-"_s, u"会员卡和原来的一样,无需更换"_s},
        {"no number", u"C3"_s, u"  "_s, u"CardNo"_s, u"新的会员卡号不能为空！"_s},
        {"another member's code", u"B2"_s, u"000009"_s, u"CardCode"_s, u"磁卡ID卡编码<B2>"_s},
        {"another member's number", u"C3"_s, u"000002"_s, u"CardNo"_s, u"会员卡<000002>"_s},
    };
    for (const auto& c : cases) {
        TBoxes boxes;
        EXPECT_EQ(TCardChange::Refused(db, member, c.Code, c.CardNo), c.Column) << c.Name;
        ASSERT_EQ(boxes.Shown.size(), c.Message.isEmpty() ? 0 : 1) << c.Name;
        if (!c.Message.isEmpty()) {
            EXPECT_TRUE(boxes.Shown[0].Text.contains(c.Message)) << c.Name;
        }
    }

    TBoxes boxes;
    // The card is marked lost and committed first, so the swap can be seen to clear the flag.
    ASSERT_TRUE(TMember::T_UpdateIsLost(db, 1, true) && db.CommitTrans());
    const TDateTime now = EncodeDateTime(2026, 12, 13, 10, 30, 0);
    // An empty code stands for a skipped swipe. The history read at the same moment must show one
    // row for this swap, carrying the new number and the cashier.
    ASSERT_TRUE(TCardChange::Change(db, 1, QString(), u"000009"_s, u"小王"_s, now));
    EXPECT_EQ(boxes.Shown.last().Text, u"换卡成功!"_s);
    const TMember moved = Stored(db, 1);
    EXPECT_EQ(moved.CardCode, QString()) << "a skipped swipe clears the code";
    EXPECT_EQ(moved.CardNo, u"000009"_s);
    EXPECT_FALSE(moved.IsLost) << "the new card is not the lost one";

    TDataSet history;
    ASSERT_TRUE(TMemberHistory::Open(db, history, 1, now));
    ASSERT_EQ(history.RecordCount(), 1);
    EXPECT_EQ(history.FieldByName(u"CardNo"_s)->AsString(), u"000009"_s);
    EXPECT_EQ(history.FieldByName(u"CashierName"_s)->AsString(), u"小王"_s);
    EXPECT_EQ(history.FieldByName(u"Calc_InOutDesc"_s)->AsString(), u"换卡补卡"_s);
    EXPECT_EQ(history.FieldByName(u"Calc_Remark"_s)->AsString(), u"原卡号000001，新卡号000009"_s);
}
