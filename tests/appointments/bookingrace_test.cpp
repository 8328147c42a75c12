// Two tills booking the same technician at the same moment, round after round: on a shared file (two
// sessions of one process) and on a Firebird server. However the two meet, one booking of each round is
// stored, the other till is told why, and no two stored bookings of a technician overlap.

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <barrier>
#include <thread>

#include "appointments/appointmentbook.h"
#include "appointments/appointmentshop.h"
#include "support/firebirdserver.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;
using namespace AppointmentShop;

namespace {

// A thousand rounds, each ending in a commit; SALON_BOOKING_RACE_ROUNDS asks for another number.
int Rounds() {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("SALON_BOOKING_RACE_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 1000;
}
// Every other hour from 10:00 to 20:00: a booking at half past never reaches the next round's slot, and
// the last ends by closing.
constexpr int SlotsPerDay = 6;

// Round ARound's hour for till ATill: the second till reaches for the same hour in even rounds and half an
// hour later in odd ones, so that the guard must see overlapping times, not only equal starts.
TDateTime SlotOf(int ARound, int ATill) {
    const int minute = ATill == 1 && ARound % 2 == 1 ? 30 : 0;
    return At(10 + 2 * (ARound % SlotsPerDay), minute, 1 + ARound / SlotsPerDay);
}

// Every fifth round the second till books another technician: both bookings are stored, although both
// take a new key at the same moment.
constexpr int OtherWaiterEvery = 5;

QString WaiterOf(int ARound, int ATill) {
    return ATill == 1 && ARound % OtherWaiterEvery == 0 ? Li : Mei;
}

int ExpectedBookings() {
    return Rounds() + (Rounds() + OtherWaiterEvery - 1) / OtherWaiterEvery;
}

struct TRaceOutcome {
    int Stored = 0;
    QStringList UnexpectedRefusals;
};

void RunTills(const QString& ALocation, TRaceOutcome& AOutcome) {
    const int rounds = Rounds();
    std::barrier roundStart(2);
    std::atomic<int> stored = 0;
    QStringList refusals[2];
    const auto till = [&](int ATill) {
        TTillSession session(ALocation);
        if (!session.Connected()) {
            refusals[ATill] << session.DB().LastError();
            for (int round = 0; round < rounds; ++round) roundStart.arrive_and_wait();
            return;
        }
        TAppointmentBook book(session.DB());
        for (int round = 0; round < rounds; ++round) {
            TBooking booking = NewBooking(session.DB(), WaiterOf(round, ATill), SlotOf(round, ATill),
                                          {Manicure}, ATill == 0 ? u"甲"_s : u"乙"_s);
            roundStart.arrive_and_wait();
            const QString refusal = book.Save(booking, {Mei, Li}, Now());
            if (refusal.isEmpty())
                ++stored;
            else if (!refusal.contains(u"已有预约"_s) && !refusal.contains(u"刚被另一台电脑预约"_s))
                refusals[ATill] << refusal;
        }
    };
    std::thread first(till, 0);
    std::thread second(till, 1);
    first.join();
    second.join();
    AOutcome.Stored = stored;
    AOutcome.UnexpectedRefusals = refusals[0] + refusals[1];
}

int OverlappingPairs(TAnyDB& ADB) {
    return ADB.DoSelect_ScalarInt(
        u"select count(*) from t_Booking a join t_Booking b on a.WaiterName = b.WaiterName and "
        "a.BookingID < b.BookingID and a.StartTime < b.HeldUntil and b.StartTime < a.HeldUntil "
        "where a.State in (0, 1, 2) and b.State in (0, 1, 2)"_s);
}

void ExpectOneBookingPerRound(const QString& ALocation) {
    {
        TTillSession setup(ALocation);
        ASSERT_TRUE(setup.Connected()) << setup.DB().LastError().toStdString();
        ASSERT_TRUE(Stock(setup.DB()));
    }
    TRaceOutcome outcome;
    RunTills(ALocation, outcome);
    EXPECT_EQ(outcome.UnexpectedRefusals.mid(0, 3).join(u'\n').toStdString(), "");
    EXPECT_EQ(outcome.Stored, ExpectedBookings());
    TTillSession check(ALocation);
    ASSERT_TRUE(check.Connected());
    EXPECT_EQ(check.DB().DoSelect_ScalarInt(u"select count(*) from t_Booking"_s), ExpectedBookings());
    EXPECT_EQ(OverlappingPairs(check.DB()), 0);
}

}  // namespace

TEST(BookingRaceTest, TwoSessionsOnTheFileNeverBookOneTechnicianTwice) {
    ExpectOneBookingPerRound(TTestDatabase::NewDatabaseFile());
}

TEST(BookingRaceTest, TwoTillsOnAServerNeverBookOneTechnicianTwice) {
    TFirebirdServer server;
    if (!server.Available()) GTEST_SKIP() << server.Problem().toStdString();
    ExpectOneBookingPerRound(server.Location());
}
