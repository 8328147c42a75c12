/*
 * Checks the state text and the refusal that TCardState gives for a card at a given moment, and
 * the refusal TMemberEdit::RefusedText gives for reversed time-limit dates. The first test runs
 * one card through a table of moments, changing only IsTimeLimited, and then marks the card lost.
 * The second test uses TBoxes to capture the message box shown for the reversed dates.
 */
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "members/cardstate.h"
#include "members/member.h"
#include "members/memberedit.h"
#include "support/messageboxes.h"

using namespace Qt::StringLiterals;

// A time-limited card valid from 2026-12-01 to 2026-12-31, both days whole, checked at moments around them.
TEST(CardState, ATimeLimitedCardIsRefusedOutsideItsDaysWithThem) {
    TMember card;
    card.CardNo = u"000007"_s;
    card.MemberName = u"张三"_s;
    card.IsTimeLimited = true;
    // The begin and end carry no time of day, yet the cases accept 08:00 on the first day and
    // 23:59 on the last. Both days count whole, and 00:00:01 on 2027-01-01 is already past the
    // end.
    card.BeginDateTime = EncodeDateTime(2026, 12, 1);
    card.EndDateTime = EncodeDateTime(2026, 12, 31);
    const struct {
        const char* Case;
        TDateTime Now;
        bool TimeLimited;
        QString State;
        QString Refusal;
    } cases[] = {
        {"the first morning", EncodeDateTime(2026, 12, 1, 8, 0, 0), true, u"正常"_s, QString()},
        {"the last evening", EncodeDateTime(2026, 12, 31, 23, 59, 0), true, u"正常"_s, QString()},
        {"the day after", EncodeDateTime(2027, 1, 1, 0, 0, 1), true, u"已过期（2026-12-01 至 2026-12-31）"_s,
         u"会员卡000007（张三）是限期卡，有效期2026-12-01 至 2026-12-31，今天已过期，禁止使用。"_s},
        {"the day before", EncodeDateTime(2026, 11, 30, 20, 0, 0), true,
         u"未生效（2026-12-01 至 2026-12-31）"_s, u"今天尚未生效"_s},
        {"no time limit", EncodeDateTime(2027, 6, 1), false, u"正常"_s, QString()},
    };
    for (const auto& c : cases) {
        // Only IsTimeLimited changes between cases, so the last case checks the same dates with
        // the limit switched off.
        card.IsTimeLimited = c.TimeLimited;
        EXPECT_EQ(TCardState::StateText(card, c.Now), c.State) << c.Case;
        const QString refusal = TCardState::Refusal(card, c.Now);
        // An expected empty refusal requires a null QString. Otherwise only a part of the text is
        // required, so the wording around it may change freely.
        if (c.Refusal.isEmpty())
            EXPECT_EQ(refusal, QString()) << c.Case;
        else
            EXPECT_TRUE(refusal.contains(c.Refusal)) << c.Case << ": " << refusal.toStdString();
    }
    // At this point IsTimeLimited is still false from the last case, so the lost flag alone must
    // produce a refusal that names the lost state.
    card.IsLost = true;
    EXPECT_TRUE(TCardState::Refusal(card, EncodeDateTime(2027, 6, 1)).contains(u"挂失中"_s))
        << "a lost card is told as lost first";
}

TEST(CardState, ATimeLimitEndingBeforeItBeginsIsNotSaved) {
    TMember card;
    card.IsTimeLimited = true;
    card.BeginDateTime = EncodeDateTime(2026, 12, 2);
    card.EndDateTime = EncodeDateTime(2026, 12, 1);
    // TBoxes collects the message boxes shown while it exists in Shown, so the test can count them
    // and read their text.
    TBoxes boxes;
    // The refusal returns the name of the refused field rather than a message, and the message
    // arrives as the one box checked below.
    EXPECT_EQ(TMemberEdit::RefusedText(card), u"DeadDateTime"_s);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, u"限期卡的有效期至不能早于开始时间！"_s);
    // With the limit switched off, the same reversed dates pass with no refusal.
    card.IsTimeLimited = false;
    EXPECT_EQ(TMemberEdit::RefusedText(card), QString())
        << "the dates of a card without the limit are not used";
}
