/*
 * Tests that TCardPassword opens a member card with the card's own password or with the owner
 * password that TSys loads from the test database, and that it refuses a card after wrong entries.
 * The fixture builds TSys from the database and the two rule lists, then loads it in SetUp. Card
 * makes a TMember whose stored password is a mask plus a digest. Each test creates a TCardPassword
 * from FSys, calls Enter, and checks the result with IsOpen, IsRefused or WrongEntriesLeft. Wrong
 * entries are counted per card and per TCardPassword instance.
 */
#include <gtest/gtest.h>

#include <QRect>

#include "members/cardpassword.h"
#include "members/member.h"
#include "members/memberprocedure.h"
#include "model/pointrule.h"
#include "model/putmoneyrules.h"
#include "model/sys.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// The owner's password is 8888, as delivered.
class CardPasswordTest : public ::testing::Test {
protected:
    // ASSERT_TRUE in SetUp stops the test before its body when the load fails, so no case runs
    // against a TSys that was never loaded.
    void SetUp() override { ASSERT_TRUE(FSys.LoadFromDB()); }

    // A null APassword leaves Pwd and PwdMD5 as constructed, which models a card whose password
    // was never set. A non-null empty one is still hashed. The card number is "00000" followed by
    // the ID, so ID 1 gives 000001.
    static TMember Card(int AMemberID, const QString& APassword) {
        TMember card;
        card.MemberID = AMemberID;
        card.CardNo = u"00000%1"_s.arg(AMemberID);
        if (!APassword.isNull()) {
            // The mask has one '*' per character of the password, so "123456" is stored as six
            // stars and the text itself never reaches Pwd.
            card.Pwd = QString(APassword.size(), u'*');
            card.PwdMD5 = TMemberProcedure::GetPasswordMD5(APassword);
        }
        return card;
    }

    // Members are initialised in declaration order, so FDatabase and both rule lists exist before
    // FSys is built from them; moving FSys above them would hand it unconstructed objects.
    TTestDatabase FDatabase;
    TPutMoneyRuleList FPutMoneyRules;
    TPointRules FPointRules;
    TSys FSys{FDatabase.DB(), FPutMoneyRules, FPointRules, QRect()};
};

}  // namespace

TEST_F(CardPasswordTest, OnlyACardWithAPasswordIsAskedAndItsOwnOrTheOwnersOpensIt) {
    const struct {
        const char* Case;
        QString Stored;  // null: never set
        QString Typed;
        TCardPassword::TEntry Entry;
    } cases[] = {
        {"never set: not asked", QString(), u"anything"_s, TCardPassword::peOpened},
        {"set empty by a change of password: none", u""_s, u"x"_s, TCardPassword::peOpened},
        {"the card's password", u"123456"_s, u"123456"_s, TCardPassword::peOpened},
        {"typed with blanks around, as it was stored", u"123456"_s, u" 123456 "_s, TCardPassword::peOpened},
        {"the owner's password", u"123456"_s, u"8888"_s, TCardPassword::peOpened},
        {"a wrong one", u"123456"_s, u"654321"_s, TCardPassword::peWrong},
        {"nothing typed", u"123456"_s, u""_s, TCardPassword::peWrong},
    };
    for (const auto& c : cases) {
        // A fresh TCardPassword for each case keeps the wrong-entry counts of earlier cases from
        // reaching this one.
        TCardPassword password(FSys);
        const TMember card = Card(1, c.Stored);
        // Before any entry, a card is open exactly when its stored password is empty, which covers
        // both the null case and the empty case.
        EXPECT_EQ(password.IsOpen(card), c.Stored.isEmpty()) << c.Case;
        EXPECT_EQ(password.Enter(card, c.Typed), c.Entry) << c.Case;
        // After Enter, the card is open only if that entry returned peOpened, so a wrong entry
        // leaves a passworded card closed.
        EXPECT_EQ(password.IsOpen(card), c.Entry == TCardPassword::peOpened) << c.Case;
    }
}

// With BossPwd cleared and a null text typed, the two empty values must not count as a match, so
// the entry is peWrong.
TEST_F(CardPasswordTest, AnEmptyOwnersPasswordOpensNoCard) {
    FSys.BossPwd.clear();
    TCardPassword password(FSys);
    EXPECT_EQ(password.Enter(Card(1, u"123456"_s), QString()), TCardPassword::peWrong);
}

// Three wrong entries in one dialog refuse that card there, even its right password; another card and
// another dialog are not affected.
TEST_F(CardPasswordTest, ThreeWrongEntriesRefuseTheCardForTheDialog) {
    TCardPassword password(FSys);
    const TMember card = Card(1, u"123456"_s);
    EXPECT_EQ(password.Enter(card, u"1"_s), TCardPassword::peWrong);
    // One wrong entry leaves two. The third wrong entry therefore returns peRefused rather than
    // peWrong.
    EXPECT_EQ(password.WrongEntriesLeft(card), 2);
    EXPECT_EQ(password.Enter(card, u"2"_s), TCardPassword::peWrong);
    EXPECT_EQ(password.Enter(card, u"3"_s), TCardPassword::peRefused);
    EXPECT_TRUE(password.IsRefused(card));
    // Once refused, even the card's own password and the owner password get peRefused from this
    // instance.
    EXPECT_EQ(password.Enter(card, u"123456"_s), TCardPassword::peRefused);
    EXPECT_EQ(password.Enter(card, u"8888"_s), TCardPassword::peRefused);

    // Card 2 has the same password but a different MemberID, and it opens. The refusal is
    // therefore kept per card.
    const TMember other = Card(2, u"123456"_s);
    EXPECT_EQ(password.Enter(other, u"123456"_s), TCardPassword::peOpened);
    // A new TCardPassword starts with no refusals, so card 1 opens again with its right password.
    TCardPassword nextDialog(FSys);
    EXPECT_EQ(nextDialog.Enter(card, u"123456"_s), TCardPassword::peOpened);
}
