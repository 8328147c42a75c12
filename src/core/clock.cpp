#include "core/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

class TSystemClock : public IClock {
public:
    TDateTime Now() override { return QDateTimeToDateTime(QDateTime::currentDateTime()); }
    // The monotonic clock counts from boot, like the tick counter the program was written against.
    quint32 GetTickCount() override {
        QElapsedTimer Timer;
        Timer.start();
        return quint32(Timer.msecsSinceReference());
    }
};

// Short enough that timers still fire on time, long enough not to spin a core.
constexpr int IdleSliceMs = 5;

}  // namespace

TDateTime TClock::Now() {
    return Current()->Now();
}

quint32 TClock::GetTickCount() {
    return Current()->GetTickCount();
}

void TClock::SleepProcessingMessages(int AMilliseconds) {
    const quint32 StartTicks = GetTickCount();
    // A test clock may never move; the real timer makes sure the wait still ends.
    QElapsedTimer RealTime;
    RealTime.start();
    while (!RealTime.hasExpired(AMilliseconds) &&
           qint64(quint32(GetTickCount() - StartTicks)) < AMilliseconds) {
        const int Remaining = int(AMilliseconds - RealTime.elapsed());
        QCoreApplication::processEvents(QEventLoop::AllEvents, Remaining);
        QThread::msleep(qBound(0, Remaining, IdleSliceMs));
    }
}

IClock*& TClock::Current() {
    static TSystemClock SystemClock;
    static IClock* Clock = &SystemClock;
    return Clock;
}

TScopedClock::TScopedClock(IClock& AClock) : FPrevious(TClock::Current()) {
    TClock::Current() = &AClock;
}

TScopedClock::~TScopedClock() {
    TClock::Current() = FPrevious;
}
