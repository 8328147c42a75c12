#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "appointments/appointmentbook.h"
#include "appointments/appointmentshop.h"
#include "appointments/ui/daygrid.h"
#include "appointments/ui/dlgbooking.h"
#include "appointments/ui/formappointments.h"
#include "checkout/ui/dlgcheckout.h"
#include "core/clock.h"
#include "data/anydbfirebird.h"
#include "model/service.h"
#include "orders/ui/dlgorder.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;
using namespace AppointmentShop;

namespace {

// The shop of appointmentshop.h on Monday at 09:00, its day view open.
class FormAppointmentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FClock.NowValue = Now();
        ASSERT_TRUE(Stock(*AnyDB));
        ServiceList->LoadFromDB(*AnyDB);
        FForm = std::make_unique<TFormAppointments>();
        FForm->show();
    }

    TDayGrid& Grid() { return *FForm->Grid; }
    QPoint CellCentre(const QString& AWaiterName, int AHour, int AMinute = 0) {
        return Grid().CellRect(FForm->View().ColumnOf(AWaiterName), AHour * 60 + AMinute).center();
    }
    int BookAt(const QString& AWaiterName, TDateTime AStart) {
        TBooking booking = NewBooking(*AnyDB, AWaiterName, AStart, {Manicure});
        EXPECT_EQ(TAppointmentBook(*AnyDB).Save(booking, {Mei, Li}, Now()), QString());
        FForm->Reload();
        return booking.BookingID;
    }
    TBooking Stored(int ABookingID) {
        TBooking booking;
        EXPECT_TRUE(TAppointmentBook(*AnyDB).LoadBooking(ABookingID, booking));
        AnyDB->CommitTrans();
        return booking;
    }
    // A block carried with the mouse from one cell to another.
    void Drag(const QPoint& AFrom, const QPoint& ATo) {
        QTest::mousePress(&Grid(), Qt::LeftButton, {}, AFrom);
        QTest::mouseMove(&Grid(), AFrom + QPoint(0, 10));
        QTest::mouseMove(&Grid(), ATo);
        QTest::mouseRelease(&Grid(), Qt::LeftButton, {}, ATo);
    }

    TTestGlobals FGlobals;
    TManualClock FClock;
    TScopedClock FScopedClock{FClock};
    std::unique_ptr<TFormAppointments> FForm;
};

}  // namespace

TEST_F(FormAppointmentsTest, ADoubleClickOnAFreeCellBooksThere) {
    ASSERT_EQ(FForm->View().Columns.size(), 2);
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
    EXPECT_EQ(booking.ServiceNames(), u"卸甲+法式美甲"_s);
    EXPECT_EQ(FForm->SelectedBookingID(), booking.BookingID) << "the new booking is highlighted";
}

TEST_F(FormAppointmentsTest, ABlockDraggedMovesItsBookingWhereItFitsOnly) {
    const int bookingID = BookAt(Mei, At(10));
    BookAt(Li, At(15));
    const QPoint block = Grid().BlockRect(*FForm->View().Find(bookingID)).topLeft() + QPoint(10, 5);

    TScopedModalHandler handler;
    Drag(block, CellCentre(Li, 14, 30));  // would run into Li's booking at 15:00
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"已有预约"_s)) << handler.Messages[0].Text.toStdString();
    EXPECT_EQ(Stored(bookingID).WaiterName, Mei);

    Drag(block, CellCentre(Li, 13, 45));
    EXPECT_EQ(handler.Messages.size(), 1);
    const TBooking moved = Stored(bookingID);
    EXPECT_EQ(moved.WaiterName, Li);
    EXPECT_EQ(DateTimeToQDateTime(moved.StartTime), QDateTime(Monday, QTime(13, 45)));
    EXPECT_EQ(FForm->SelectedBookingID(), bookingID);
}

TEST_F(FormAppointmentsTest, ArrivalOpensTheOrderFilledInAndThePaymentMarksTheBookingDone) {
    const int bookingID = BookAt(Mei, At(10));
    Grid().SelectBooking(bookingID);
    QStringList prefilled;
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
    EXPECT_EQ(
        AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Order where OrderID = :OrderID and CashDateTime "
                                  "is not null"_s,
                                  u"OrderID"_s, done.OrderID),
        1);
}
