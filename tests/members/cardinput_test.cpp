/*
 * Tests TCardInput: it turns what a card reader or a cashier typed into a card code and a card
 * number, and tells a reader's swipe from typing by the timing of the keystrokes.
 */
#include <gtest/gtest.h>

#include "members/cardinput.h"

using namespace Qt::StringLiterals;

TEST(CardInput, NormalisesWhatTheReaderOrTheCashierTyped) {
    // Full-width characters become ASCII, surrounding spaces and the ; and ? sentinels go, and
    // letters are upper-cased. CardNoOf gives 0 for a code with letters or one too large for an
    // int, and drops leading zeros, so 0123456789 gives 123456789.
    const struct {
        QString Typed;
        QString CardCode;
        int CardNo;
    } cases[] = {
        {u"；０１２３４５６７８９？"_s, u"0123456789"_s, 123456789},  // full-width sentinels and digits
        {u" ;1234567890? "_s, u"1234567890"_s, 1234567890},
        {u"abc;12"_s, u"ABC12"_s, 0},
        {u"99999999999"_s, u"99999999999"_s, 0},  // past the largest integer: no card number
        {u"   "_s, QString(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCardInput::NormaliseCardCode(c.Typed), c.CardCode) << c.Typed.toStdString();
        EXPECT_EQ(TCardInput::CardNoOf(TCardInput::NormaliseCardCode(c.Typed)), c.CardNo)
            << c.Typed.toStdString();
    }
}

TEST(CardInput, OnlyAFastRunOfAtLeastThreeChangesIsASwipe) {
    const struct {
        const char* Name;
        QList<quint32> Ticks;
        bool Swipe;
    } cases[] = {
        {"five characters 30 ms apart", {100, 130, 160, 190, 220}, true},
        {"one gap of 51 ms", {100, 130, 181, 211, 241}, false},
        {"a gap of exactly 50 ms", {100, 150, 200}, true},
        {"two characters", {100, 101}, false},
        {"across the wrap of the tick counter", {0xFFFFFFF0u, 0xFFFFFFFFu, 14, 40}, true},
    };
    // A swipe needs at least three ticks with every gap at most 50 ms; gaps are taken across the
    // counter's wrap, so 0xFFFFFFFF to 14 counts as 15 ms.
    for (const auto& c : cases) EXPECT_EQ(TCardInput::IsSwipe(c.Ticks), c.Swipe) << c.Name;
}
