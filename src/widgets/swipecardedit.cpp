/*
 * A line edit for card codes. Each text change restarts a one-second timer and records a tick
 * count, and OnChangeDelay is emitted once typing has paused for that second. OnChangeNew is
 * emitted on every change. TCardInput judges from the recorded ticks whether the text came from a
 * card swipe, and normalises the text into a code and number.
 */
#include "widgets/swipecardedit.h"

#include "core/clock.h"
#include "members/cardinput.h"

namespace {

constexpr int DefaultDelayMs = 1000;

}  // namespace

TSwipeCardEdit::TSwipeCardEdit(QWidget* AParent) : QLineEdit(AParent) {
    FChangedTimer.setInterval(DefaultDelayMs);
    connect(&FChangedTimer, &QTimer::timeout, this, &TSwipeCardEdit::ChangedTimerTimer);
    connect(this, &QLineEdit::textChanged, this, &TSwipeCardEdit::TextChanged);
}

bool TSwipeCardEdit::IsInputBySwipeCard() const {
    return TCardInput::IsSwipe(FTickCountList);
}

QString TSwipeCardEdit::CardCode() const {
    return TCardInput::NormaliseCardCode(text());
}

int TSwipeCardEdit::CardNo() const {
    return TCardInput::CardNoOf(CardCode());
}

void TSwipeCardEdit::ChangedTimerTimer() {
    // The timer repeats, so it is stopped here to give one OnChangeDelay per pause.
    FChangedTimer.stop();
    emit OnChangeDelay();
}

void TSwipeCardEdit::TextChanged(const QString& AText) {
    // start restarts a running timer, so the delay counts from the last change.
    FChangedTimer.start();
    FTickCountList << TClock::GetTickCount();
    // Clearing the box clears the ticks, so the next card is judged only on its own input.
    if (AText.isEmpty()) FTickCountList.clear();
    emit OnChangeNew();
}
