#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/clock.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

namespace {

// Types AText one character at a time, AGapMs apart on the test clock.
void TypeInto(TSwipeCardEdit& AEdit, TManualClock& AClock, const QString& AText, quint32 AGapMs) {
    for (const QChar c : AText) {
        AClock.Ticks += AGapMs;
        AEdit.insert(QString(c));
    }
}

}  // namespace

TEST(SwipeCardEdit, TellsAReaderFromAPersonAndForgetsOnEmptying) {
    TManualClock clock;
    TScopedClock scoped(clock);
    TSwipeCardEdit edit;
    EXPECT_EQ(edit.DelayMillSeconds(), 1000u);
    QSignalSpy changes(&edit, &TSwipeCardEdit::OnChangeNew);

    TypeInto(edit, clock, u"；１２３？"_s, 20);
    EXPECT_TRUE(edit.IsInputBySwipeCard());
    EXPECT_EQ(edit.CardCode(), u"123"_s);
    EXPECT_EQ(edit.CardNo(), 123);
    EXPECT_EQ(changes.count(), 5);

    edit.clear();  // emptied: the next input is judged on its own
    TypeInto(edit, clock, u"123"_s, 200);
    EXPECT_TRUE(edit.IsInputByKeyboard());
}

TEST(SwipeCardEdit, AnnouncesTheChangeAgainOnceTheTextIsStill) {
    TSwipeCardEdit edit;
    edit.SetDelayMillSeconds(20);
    QSignalSpy settled(&edit, &TSwipeCardEdit::OnChangeDelay);
    edit.setText(u"12"_s);
    edit.setText(u"123"_s);
    EXPECT_EQ(settled.count(), 0);
    ASSERT_TRUE(settled.wait(1000));
    EXPECT_EQ(settled.count(), 1);
    EXPECT_FALSE(settled.wait(100));  // once per pause, not again
}
