/*
 * Tests TAppointmentBook against a test database stocked by AppointmentShop. It checks that a
 * booking is stored only when its whole block fits the technician's hours, the shop's hours and
 * existing bookings, and that each refusal names the reason. It also checks moves, state changes
 * through to a linked paid order, the upgrade of a database lacking the booking tables, and
 * TSlotFinder's next free starts. The fixture gives Li a shorter Monday with a break and Tuesday
 * off, and closes the shop on Sundays. Book returns an empty string when the booking is stored.
 * Held lists the time each day's bookings occupy.
 */
#include <gtest/gtest.h>

#include "appointments/appointmentbook.h"
#include "appointments/appointmentshop.h"
#include "appointments/slotfinder.h"
#include "appointments/workschedule.h"
#include "data/schemaadditions.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;
using namespace AppointmentShop;

namespace {

class AppointmentBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Stock(DB()));
        // Li works 13:00–21:00 on Mondays with a break at 17:00, and has the Tuesday off; the shop closes on
        // Sundays.
        TWeekHours week;
        week.fill(TWorkSchedule::DefaultOpeningHours());
        // Li's Monday runs from minute 780 to 1260 of the day, with a break from minute 1020 to
        // 1080.
        week[0] = TDayHours::Between(13 * 60, 21 * 60, {17 * 60, 18 * 60});
        ASSERT_TRUE(TWorkSchedule::SaveWeek(DB(), Li, week));
        // Monday plus one day is Tuesday, marked off for Li only.
        ASSERT_TRUE(TWorkSchedule::SetDayOff(DB(), Li, Monday.addDays(1), true));
        TWeekHours opening;
        opening.fill(TWorkSchedule::DefaultOpeningHours());
        // Index 6 is Sunday, counting from Monday at index 0.
        opening[6] = TDayHours::Off();
        ASSERT_TRUE(TWorkSchedule::SaveOpeningHours(DB(), opening)) << DB().LastError().toStdString();
    }

    TAnyDB& DB() { return FDatabase.DB(); }

    QString Book(const QString& AWaiterName, TDateTime AStart, const QStringList& AServices,
                 const QString& ACustomer = u"李女士"_s) {
        TBooking booking = NewBooking(DB(), AWaiterName, AStart, AServices, ACustomer);
        return Book(booking);
    }
    // Both technicians are offered, and the booking is judged at Now(), Monday 09:00.
    QString Book(TBooking& ABooking) { return FBook.Save(ABooking, {Mei, Li}, Now()); }

    // "小美 10:00-11:00" for each booking holding time that day.
    QStringList Held(int ADaysLater = 0) {
        QList<TBooking> bookings;
        EXPECT_TRUE(FBook.LoadDay(Monday.addDays(ADaysLater), bookings));
        QStringList held;
        for (const TBooking& booking : bookings) {
            // Bookings whose state no longer holds time, such as a no-show, are left out.
            if (!HoldsTime(booking.BookingState())) continue;
            // HeldUntil includes the clean-up buffer, so a Removal at 12:00 shows as 12:00-12:45.
            held << u"%1 %2-%3"_s.arg(booking.WaiterName,
                                      FreeTime::MinuteText(MinuteOfDay(booking.StartTime)),
                                      FreeTime::MinuteText(MinuteOfDay(booking.HeldUntil)));
        }
        return held;
    }

    TTestDatabase FDatabase;
    TAppointmentBook FBook{FDatabase.DB()};
};

struct TBookCase {
    QString Waiter;
    TDateTime Start;
    QStringList Services;
    QString Refusal;  // a part of the reason given; empty when the booking is stored
};

}  // namespace

// Each case is tried on the bookings the cases before it stored.
TEST_F(AppointmentBookTest, BooksWhatFitsAndNamesWhyTheRestDoesNot) {
    // Worked numbers: Removal plus Manicure is 30 + 60 = 90 minutes plus one 15-minute buffer, so
    // 12:45 is held until 14:30 and 14:15 falls inside it. Two Removals at 21:15 end at 22:15,
    // outside the hours. With no technician named, 10:00 fails because Mei is busy and Li starts
    // at 13:00, while at 13:00 Li is free.
    const TBookCase cases[] = {
        {Mei, At(11), {Manicure}, {}},
        {Mei, At(10), {Manicure}, {}},  // ends when the next one starts
        {Mei, At(11, 30), {Manicure}, u"小美”在11:30–12:30已有预约"_s},
        {Mei, At(12), {Removal}, {}},  // starts when one ends; held till 12:45
        {Mei, At(12, 30), {Manicure}, u"已有预约"_s},
        {Mei, At(12, 45), {Removal, Manicure}, {}},    // several services as one block: 90 minutes, then 15
        {Mei, At(14, 15), {Manicure}, u"已有预约"_s},  // into the buffer
        {Mei, At(14, 30), {HandCare}, {}},
        {Mei, At(21), {Manicure}, {}},  // the last slot of the day
        {Mei, At(21, 15), {Removal, Removal}, u"21:15–22:15不在本店的营业时间内"_s},
        {Li, At(12), {Manicure}, u"技师“小丽”在12:00–13:00不上班"_s},
        {Li, At(16, 30), {Manicure}, u"不上班"_s},       // into the break
        {Li, At(12, 0, 1), {Manicure}, u"不上班"_s},     // the day off
        {Mei, At(12, 0, 6), {Manicure}, u"营业时间"_s},  // the shop is closed on Sundays
        {Mei, At(8), {Manicure}, u"预约时间已经过去"_s},
        {Mei, At(16), {}, u"请至少选一项服务"_s},
        {u"小红"_s, At(16), {Manicure}, u"技师“小红”已被删除"_s},
        {QString(), At(10), {Manicure}, u"10:00–11:00没有空闲的技师"_s},
        {QString(), At(13), {Manicure}, {}},  // any technician: Li is the one free
    };
    for (const TBookCase& c : cases) {
        const QString refusal = Book(c.Waiter, c.Start, c.Services);
        SCOPED_TRACE(refusal.toStdString());
        if (c.Refusal.isEmpty())
            EXPECT_TRUE(refusal.isEmpty()) << MinuteOfDay(c.Start);
        else
            EXPECT_TRUE(refusal.contains(c.Refusal)) << MinuteOfDay(c.Start);
    }
    // Mei's 14:15 refusal and 14:30 HandCare show the buffer counted, and HandCare takes the
    // default hour.
    EXPECT_EQ(Held(), (QStringList{u"小丽 13:00-14:00"_s, u"小美 10:00-11:00"_s, u"小美 11:00-12:00"_s,
                                   u"小美 12:00-12:45"_s, u"小美 12:45-14:30"_s, u"小美 14:30-15:30"_s,
                                   u"小美 21:00-22:00"_s}));
}

TEST_F(AppointmentBookTest, RefusesCustomersAndServicesItCannotStore) {
    // A name of spaces counts as blank.
    EXPECT_TRUE(Book(Mei, At(10), {Manicure}, u"  "_s).contains(u"请填写客人姓名"_s));
    EXPECT_TRUE(Book(Mei, At(10), {Manicure}, u"一二三四五六七八九十一"_s).contains(u"最多20个字节"_s));
    // A character outside the storable encoding is refused rather than stored mangled.
    EXPECT_TRUE(Book(Mei, At(10), {Manicure}, u"李\U0001F600"_s).contains(u"无法保存"_s));
    TBooking booking = NewBooking(DB(), Mei, At(10), {Manicure});
    // Renaming the service to one not in t_Service makes the saved booking name a deleted service.
    booking.Services[0].ServiceName = u"已停做的服务"_s;
    EXPECT_TRUE(Book(booking).contains(u"服务项目“已停做的服务”已被删除"_s));
    EXPECT_TRUE(Held().isEmpty());
}

TEST_F(AppointmentBookTest, MovesKeepTheLengthBookedAndRefuseWhatDoesNotFit) {
    TBooking booking = NewBooking(DB(), Mei, At(10), {Removal, Manicure});
    ASSERT_EQ(Book(booking), QString());
    ASSERT_EQ(Book(Li, At(15), {Manicure}), QString());
    // Manicure now lasts 120 minutes, but the moved booking must keep its booked 90 plus 15.
    ASSERT_TRUE(TServiceDurations::Save(DB(), Manicure, 120, 0));

    const QStringList waiters{Mei, Li};
    EXPECT_TRUE(
        FBook.Move(booking.BookingID, Li, At(16), waiters, Now()).contains(u"不上班"_s));  // the break
    // At 14:00 the block would reach Li's own 15:00 booking.
    EXPECT_TRUE(FBook.Move(booking.BookingID, Li, At(14), waiters, Now()).contains(u"已有预约"_s));
    EXPECT_TRUE(FBook.Move(booking.BookingID, Mei, At(8), waiters, Now()).contains(u"已经过去"_s));
    // At 13:15 the block ends 14:45 and holds until 15:00, exactly when Li's next booking starts.
    EXPECT_EQ(FBook.Move(booking.BookingID, Li, At(13, 15), waiters, Now()),
              QString());  // ends 14:45, buffer 15
    EXPECT_EQ(Held(), (QStringList{u"小丽 13:15-15:00"_s, u"小丽 15:00-16:00"_s}));
    TBooking moved;
    ASSERT_TRUE(FBook.LoadBooking(booking.BookingID, moved));
    EXPECT_EQ(moved.ServiceNames(), u"卸甲+法式美甲"_s);
    EXPECT_EQ(moved.BookedBy, u"收银员001"_s);
}

TEST_F(AppointmentBookTest, StatesFollowTheCustomerFromBookingToThePaidOrder) {
    TBooking today = NewBooking(DB(), Mei, At(10), {Manicure});
    TBooking tomorrow = NewBooking(DB(), Mei, At(10, 0, 1), {Manicure});
    ASSERT_EQ(Book(today), QString());
    ASSERT_EQ(Book(tomorrow), QString());

    // Arrival can only be marked on the booking's own day.
    EXPECT_TRUE(FBook.ChangeState(tomorrow.BookingID, TBookingState::Arrived, Now()).contains(u"今天"_s));
    // At 09:00 a 10:00 booking cannot yet be a no-show, but at 10:20 it can.
    EXPECT_TRUE(FBook.ChangeState(today.BookingID, TBookingState::NoShow, Now()).contains(u"还没到"_s));
    EXPECT_EQ(FBook.ChangeState(today.BookingID, TBookingState::NoShow, At(10, 20)), QString());
    // A no-show frees the time: another customer takes it.
    EXPECT_EQ(Book(Mei, At(10), {Manicure}, u"王女士"_s), QString());
    // A booking marked no-show cannot later be marked arrived.
    EXPECT_TRUE(FBook.ChangeState(today.BookingID, TBookingState::Arrived, Now()).contains(u"未到店"_s));

    EXPECT_EQ(FBook.LinkOrder(tomorrow.BookingID, 55), QString());
    // Once linked to an order, a booking can no longer be moved.
    EXPECT_TRUE(FBook.Move(tomorrow.BookingID, Li, At(14, 0, 2), {Mei, Li}, Now()).contains(u"已预约"_s));
    EXPECT_TRUE(TAppointmentBook::MarkDone_ByOrderID(DB(), 55));
    // MarkDone_ByOrderID is followed by an explicit commit before the state is read again.
    ASSERT_TRUE(DB().CommitTrans());
    EXPECT_TRUE(FBook.ChangeState(tomorrow.BookingID, TBookingState::Cancelled, Now()).contains(u"已完成"_s));
    TBooking done;
    ASSERT_TRUE(FBook.LoadBooking(tomorrow.BookingID, done));
    EXPECT_EQ(done.BookingState(), TBookingState::Done);
    EXPECT_EQ(done.OrderID, 55);
}

// A database made before the appointment book gets its tables and the services' durations when it is
// opened, and books at once: every service takes an hour, every technician works the opening hours.
TEST(AppointmentTablesTest, AnOlderDatabaseGetsThemAndBooks) {
    TTestDatabase database;
    TAnyDB& db = database.DB();
    // Each drop is committed on its own so that the next statement sees the altered schema.
    for (const QString& drop :
         {u"drop table t_Booking_Service"_s, u"drop table t_Booking"_s, u"drop table t_Technician_Off"_s,
          u"drop table t_Technician_Week"_s, u"drop table t_Opening_Hours"_s,
          u"alter table t_Service drop ServiceMinutes"_s, u"alter table t_Service drop BufferMinutes"_s}) {
        db.DoExecNonQuery(drop);
        ASSERT_TRUE(db.LastError().isEmpty() && db.CommitTrans()) << db.LastError().toStdString();
    }
    ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Waiter (WaiterName) values ('小美')"_s));
    ASSERT_TRUE(
        db.DoExecNonQuery(u"insert into t_Service (ServiceName, ServicePrice) values ('法式美甲', 120)"_s));
    ASSERT_TRUE(db.CommitTrans());

    QString failure;
    ASSERT_TRUE(TSchemaAdditions::AddMissing(db, &failure)) << failure.toStdString();
    TBooking booking = NewBooking(db, Mei, At(21), {Manicure});
    // After AddMissing restores the duration columns, the older Manicure row has no minutes and
    // gets the default.
    ASSERT_EQ(booking.ServiceMinutes(), TServiceDurations::DefaultMinutes);
    TAppointmentBook book(db);
    // A 21:00 booking with only Mei offered must save at once on the upgraded database.
    EXPECT_EQ(book.Save(booking, {Mei}, Now()), QString());
}

TEST_F(AppointmentBookTest, NextFreeSlotsFitTheWholeBookingOnTheGrain) {
    ASSERT_EQ(Book(Mei, At(10), {Manicure}), QString());
    ASSERT_EQ(Book(Mei, At(11, 30), {Manicure}), QString());
    // Asks for the first three starts of a 90-minute block with the given buffer, searching from
    // AFrom.
    const auto next = [&](const QString& AWaiterName, TDateTime AFrom, int ABuffer) {
        QStringList texts;
        for (const TFreeSlot& slot : TSlotFinder::Next(DB(), {Mei, Li}, AWaiterName, 90, ABuffer, AFrom, 3))
            texts << DateTimeToQDateTime(slot.Start).toString(u"ddd hh:mm "_s) + slot.WaiterName;
        return texts;
    };
    // With a buffer of 15 the block holds 105 minutes. Starts at 11:00 and earlier reach Mei's
    // 11:30 booking, so 12:30 is the first fit.
    EXPECT_EQ(next(Mei, Now(), 15),
              (QStringList{u"Mon 12:30 小美"_s, u"Mon 12:45 小美"_s, u"Mon 13:00 小美"_s}));
    // From a moment off the grain; Li's Monday ends at 21:00 and her Tuesday is off.
    EXPECT_EQ(next(QString(), At(20, 10), 0),
              (QStringList{u"Mon 20:15 小美"_s, u"Mon 20:30 小美"_s, u"Tue 10:00 小美"_s}));
    // Li's Monday ends at 21:00 and her Tuesday is off, so her first fit is Wednesday.
    EXPECT_EQ(next(Li, At(20, 10), 0),
              (QStringList{u"Wed 10:00 小丽"_s, u"Wed 10:15 小丽"_s, u"Wed 10:30 小丽"_s}));
}
