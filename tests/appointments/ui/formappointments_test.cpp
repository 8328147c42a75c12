/*
 * Drives the appointments form with Qt's test helpers against the sample shop. The tests cover
 * booking by double-click, moving a booking by dragging its block, arrival leading to the order
 * and checkout dialogs, the settings dialog, a member's booking history and the day-sheet PDF.
 * Modal dialogs and message boxes are answered by TScopedModalHandler callbacks, which also record
 * the names of the dialogs opened and the messages shown. Results are read back from the database
 * as well as from the form's view.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include "appointments/appointmentbook.h"
#include "appointments/appointmentshop.h"
#include "appointments/ui/daygrid.h"
#include "appointments/ui/dlgappointmentsettings.h"
#include "appointments/ui/dlgbooking.h"
#include "appointments/ui/formappointments.h"
#include "appointments/workschedule.h"
#include "checkout/ui/dlgcheckout.h"
#include "core/clock.h"
#include "data/anydbfirebird.h"
#include "members/ui/dlgmemberhistory.h"
#include "members/ui/memberbookings.h"
#include "model/service.h"
#include "orders/ui/dlgorder.h"
#include "support/issuedmember.h"
#include "support/ui/pdftext.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;
using namespace AppointmentShop;

namespace {

// The shop of appointmentshop.h on Monday at 09:00, its day view open.
class FormAppointmentsTest : public ::testing::Test {
protected:
    // The clock is set before the database is stocked and the form is built, and services are
    // loaded from the stocked database first; a fatal failure here ends the test before its body
    // runs.
    void SetUp() override {
        FClock.NowValue = Now();
        ASSERT_TRUE(Stock(*AnyDB));
        ServiceList->LoadFromDB(*AnyDB);
        FForm = std::make_unique<TFormAppointments>();
        FForm->show();
    }

    TDayGrid& Grid() { return *FForm->Grid; }
    // Maps a technician and a clock time to the centre of that cell through the view's column and
    // the minute of the day: Li at 14:15 is minute 855.
    QPoint CellCentre(const QString& AWaiterName, int AHour, int AMinute = 0) {
        return Grid().CellRect(FForm->View().ColumnOf(AWaiterName), AHour * 60 + AMinute).center();
    }
    // Saves a one-manicure booking, expects an empty error text from Save, and reloads the form so
    // its view holds the booking.
    int BookAt(const QString& AWaiterName, TDateTime AStart) {
        TBooking booking = NewBooking(*AnyDB, AWaiterName, AStart, {Manicure});
        EXPECT_EQ(TAppointmentBook(*AnyDB).Save(booking, {Mei, Li}, Now()), QString());
        FForm->Reload();
        return booking.BookingID;
    }
    // Reads the booking back from the database rather than from the form, and commits once the
    // read is done.
    TBooking Stored(int ABookingID) {
        TBooking booking;
        EXPECT_TRUE(TAppointmentBook(*AnyDB).LoadBooking(ABookingID, booking));
        AnyDB->CommitTrans();
        return booking;
    }
    // A block carried with the mouse from one cell to another.
    void Drag(const QPoint& AFrom, const QPoint& ATo) {
        QTest::mousePress(&Grid(), Qt::LeftButton, {}, AFrom);
        // A short move after the press, before the jump to the target, gives the grid motion that
        // begins on the block rather than a single leap.
        QTest::mouseMove(&Grid(), AFrom + QPoint(0, 10));
        QTest::mouseMove(&Grid(), ATo);
        QTest::mouseRelease(&Grid(), Qt::LeftButton, {}, ATo);
    }

    // Members are built in this order and destroyed in reverse: FScopedClock refers to FClock
    // declared above it, and the form is destroyed before the clock scope ends.
    TTestGlobals FGlobals;
    TManualClock FClock;
    TScopedClock FScopedClock{FClock};
    std::unique_ptr<TFormAppointments> FForm;
};

}  // namespace

TEST_F(FormAppointmentsTest, ADoubleClickOnAFreeCellBooksThere) {
    ASSERT_EQ(FForm->View().Columns.size(), 2);
    // Fills in the booking dialog, adds two services and accepts it, returning the dialog's result
    // to the code that opened it.
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TDlgBooking&>(ADialog);
        dialog.edtCustomerName->setText(u"王女士"_s);
        dialog.AddService(Removal);
        dialog.AddService(Manicure);
        dialog.btnOK->click();
        return ADialog.result();
    });
    QTest::mouseDClick(&Grid(), Qt::LeftButton, {}, CellCentre(Li, 14, 15));
    ASSERT_EQ(handler.Dialogs, QStringList{u"DlgBooking"_s});
    ASSERT_EQ(FForm->View().Bookings.size(), 1);
    const TBooking& booking = FForm->View().Bookings[0];
    EXPECT_EQ(booking.WaiterName, Li);
    EXPECT_EQ(DateTimeToQDateTime(booking.StartTime), QDateTime(Monday, QTime(14, 15)));
    // The service names are joined with '+' in the order they were added.
    EXPECT_EQ(booking.ServiceNames(), u"卸甲+法式美甲"_s);
    EXPECT_EQ(FForm->SelectedBookingID(), booking.BookingID) << "the new booking is highlighted";
}

TEST_F(FormAppointmentsTest, ABlockDraggedMovesItsBookingWhereItFitsOnly) {
    const int bookingID = BookAt(Mei, At(10));
    BookAt(Li, At(15));
    const QPoint block = Grid().BlockRect(*FForm->View().Find(bookingID)).topLeft() + QPoint(10, 5);

    TScopedModalHandler handler;
    // The manicure fills 14:00 to 15:00 on the day sheet of the last test, so from 14:30 it would
    // run into Li's 15:00 booking; the move is refused with one message.
    Drag(block, CellCentre(Li, 14, 30));  // would run into Li's booking at 15:00
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"已有预约"_s)) << handler.Messages[0].Text.toStdString();
    EXPECT_EQ(Stored(bookingID).WaiterName, Mei);

    // From 13:45 it ends at 14:45, before Li's booking, so the move is saved with no new message
    // and the booking stays selected.
    Drag(block, CellCentre(Li, 13, 45));
    EXPECT_EQ(handler.Messages.size(), 1);
    const TBooking moved = Stored(bookingID);
    EXPECT_EQ(moved.WaiterName, Li);
    EXPECT_EQ(DateTimeToQDateTime(moved.StartTime), QDateTime(Monday, QTime(13, 45)));
    EXPECT_EQ(FForm->SelectedBookingID(), bookingID);
}

TEST_F(FormAppointmentsTest, ArrivalOpensTheOrderFilledInAndThePaymentMarksTheBookingDone) {
    const int bookingID = BookAt(Mei, At(10));
    // Arrival acts on the selected booking, so the booking is selected before the button is
    // clicked.
    Grid().SelectBooking(bookingID);
    QStringList prefilled;
    // The order dialog's prefilled service lines are recorded as service/technician, then it is
    // checked out; this opens the checkout dialog, whose OK completes the payment.
    TScopedModalHandler handler([&](QDialog& ADialog) {
        if (auto* order = dynamic_cast<TDlgOrder*>(&ADialog)) {
            TDataSet& lines = order->Editor().DataSetServiceOut;
            for (lines.First(); !lines.Eof(); lines.Next())
                prefilled << lines.FieldByName(u"ServiceName"_s)->AsString() + u'/' +
                                 lines.FieldByName(u"WaiterName"_s)->AsString();
            order->btnCheckOut->click();
        } else if (auto* checkout = dynamic_cast<TDlgCheckout*>(&ADialog)) {
            checkout->btnOK->click();
        }
        return ADialog.result();
    });
    FForm->btnArrive->click();
    EXPECT_EQ(prefilled, QStringList{u"法式美甲/小美"_s});
    EXPECT_EQ(handler.Dialogs.mid(0, 2), (QStringList{u"DlgOrder"_s, u"DlgCheckout"_s}));
    const TBooking done = Stored(bookingID);
    EXPECT_EQ(done.BookingState(), TBookingState::Done);
    ASSERT_GT(done.OrderID, 0);
    // The booking's order exists and carries a cash time, meaning it was paid.
    EXPECT_EQ(
        AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order where OrderID = :OrderID and CashDateTime "
                                  "is not null"_s,
                                  u"OrderID"_s, done.OrderID),
        1);
}

TEST_F(FormAppointmentsTest, SettingsSaveOpeningHoursPatternsAndDurationsAndRefuseBadFigures) {
    TDlgAppointmentSettings dialog({Mei, Li});
    // Box 6 is the day six days after Monday, the day later read back as not working.
    dialog.OpeningBoxes[6].Working->setChecked(false);
    ASSERT_TRUE(dialog.SaveOpeningHours());
    dialog.cmbWaiter->setCurrentText(Li);
    // Only the start and the break are changed; the pattern reads back as 13:00 to 22:00, so the
    // end keeps its earlier value.
    dialog.WeekBoxes[0].From->setTime(QTime(13, 0));
    dialog.WeekBoxes[0].BreakFrom->setTime(QTime(17, 0));
    dialog.WeekBoxes[0].BreakTo->setTime(QTime(18, 0));
    ASSERT_TRUE(dialog.SaveWeek());
    dialog.edtDayOff->setDate(Monday.addDays(1));
    ASSERT_TRUE(dialog.SetDayOff(true));

    TScopedModalHandler handler;
    // A figure this large is refused: SaveDurations returns false and shows one message naming the
    // duration column. The plain 90 that follows is then saved.
    dialog.gridDurations->item(0, 1)->setText(u"1e308"_s);
    EXPECT_FALSE(dialog.SaveDurations());
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"时长（分钟）"_s))
        << handler.Messages[0].Text.toStdString();
    dialog.gridDurations->item(0, 1)->setText(u"90"_s);
    EXPECT_TRUE(dialog.SaveDurations());

    TWorkSchedule schedule;
    ASSERT_TRUE(schedule.LoadFromDB(*AnyDB, Monday, Monday.addDays(6)));
    EXPECT_FALSE(schedule.ShopHours(Monday.addDays(6)).Working);
    EXPECT_EQ(schedule.TechnicianHours(Li, Monday), TDayHours::Between(13 * 60, 22 * 60, {17 * 60, 18 * 60}));
    EXPECT_TRUE(schedule.IsDayOff(Li, Monday.addDays(1)));
    TServiceDurations durations;
    ASSERT_TRUE(durations.LoadFromDB(*AnyDB));
    TBookedService service;
    ASSERT_TRUE(durations.Find(dialog.gridDurations->item(0, 0)->text(), service));
    EXPECT_EQ(service.ServiceMinutes, 90);
}

TEST_F(FormAppointmentsTest, TheMembersHistoryListsBookingsAndNoShowsAndTheDaySheetPrintsEach) {
    // Member 3's only booking is marked as a no-show, so the history lists one booking and its tab
    // counts one no-show. Li's 14:00 booking has no member and carries the remark.
    IssueMember(*AnyDB, {.MemberID = 3, .CardNo = u"000003"_s});
    TBooking booking = NewBooking(*AnyDB, Mei, At(10), {Manicure}, u"张三"_s);
    booking.MemberID = 3;
    ASSERT_EQ(TAppointmentBook(*AnyDB).Save(booking, {Mei, Li}, Now()), QString());
    ASSERT_EQ(TAppointmentBook(*AnyDB).ChangeState(booking.BookingID, TBookingState::NoShow, At(11)),
              QString());
    TBooking asked = NewBooking(*AnyDB, Li, At(14), {Manicure});
    asked.Remarks = u"要做法式"_s;
    ASSERT_EQ(TAppointmentBook(*AnyDB).Save(asked, {Mei, Li}, Now()), QString());
    FForm->Reload();

    TDlgMemberHistory history;
    history.InitByMemberID(3);
    EXPECT_EQ(history.MemberBookings->rowCount(), 1);
    EXPECT_EQ(history.Pages->tabText(1), u"预约记录（未到店1次）"_s);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"预约单.pdf"_s);
    // Answers the save dialog with a file in the temporary folder, which is removed when the test
    // ends.
    TScopedModalHandler handler([&](QDialog& ADialog) {
        dynamic_cast<QFileDialog&>(ADialog).selectFile(pdf);
        return int(QDialog::Accepted);
    });
    FForm->SaveDaySheetPdf();
    const QString text = WithSingleBlanks(PdfText(pdf));
    EXPECT_TRUE(text.contains(u"技师：小丽"_s) && text.contains(u"14:00-15:00 李女士 已预约"_s) &&
                text.contains(u"备注：要做法式"_s))
        << text.toStdString();
    // Mei's section appears even though her only booking is a no-show.
    EXPECT_TRUE(text.contains(u"技师：小美"_s)) << text.toStdString();
}
