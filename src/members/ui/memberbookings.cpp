/*
 * Fills a read-only five-column table with one member's bookings and counts the no-shows among
 * them for the caption. Load must run before Caption or NoShowCount mean anything, and each Load
 * replaces what the one before showed.
 */
#include "members/ui/memberbookings.h"

#include <QHeaderView>

#include "appointments/appointmentbook.h"
#include "data/anydb.h"

using namespace Qt::StringLiterals;

TMemberBookings::TMemberBookings(QWidget* AParent) : QTableWidget(0, 5, AParent) {
    setObjectName(u"gridMemberBookings"_s);
    setHorizontalHeaderLabels({u"预约时间"_s, u"技师"_s, u"服务项目"_s, u"状态"_s, u"备注"_s});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void TMemberBookings::Load(TAnyDB& ADB, int AMemberID) {
    QList<TBooking> bookings;
    TAppointmentBook(ADB).LoadByMember(AMemberID, bookings);
    // The read's transaction on ADB is committed before the table is touched.
    ADB.CommitTrans();
    // The rows and the count are both reset, so a second Load for another member starts from
    // nothing rather than appending.
    setRowCount(0);
    FNoShowCount = 0;
    for (const TBooking& booking : bookings) {
        if (booking.BookingState() == TBookingState::NoShow) ++FNoShowCount;
        const int row = rowCount();
        insertRow(row);
        const QStringList texts{DateTimeToQDateTime(booking.StartTime).toString(u"yyyy-MM-dd hh:mm"_s),
                                booking.WaiterName, booking.ServiceNames(),
                                BookingStateText(booking.BookingState()), booking.Remarks};
        for (int column = 0; column < texts.size(); ++column)
            setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    // The time is read whole, never cut to "…".
    resizeColumnToContents(0);
}

QString TMemberBookings::Caption() const {
    // Without no-shows the count is left out: three no-shows read "预约记录（未到店3次）", none reads
    // "预约记录".
    return FNoShowCount > 0 ? u"预约记录（未到店%1次）"_s.arg(FNoShowCount) : u"预约记录"_s;
}
