/*
 * Builds the printable day sheet from a loaded TDayView. It writes a date heading and a rule of
 * '=' as wide as the paper, then for each column that technician's bookings (times, customer,
 * state, services, phone and remarks) followed by a '-' rule. All lines are gathered first and
 * only at the end cut to APaperWidth and joined with CR LF.
 */
#include "appointments/daysheet.h"

#include "appointments/dayview.h"
#include "checkout/bill.h"

using namespace Qt::StringLiterals;

QString DaySheetText(const TDayView& AView, int APaperWidth) {
    QStringList lines{u"预约单  "_s + AView.Date.toString(u"yyyy-MM-dd"_s), QString(APaperWidth, u'=')};
    for (const TDayColumn& column : AView.Columns) {
        lines << u"技师："_s + column.WaiterName;
        int count = 0;
        // Bookings print in their order in AView.Bookings. Each column scans the whole list and
        // keeps only its own technician's bookings.
        for (const TBooking& booking : AView.Bookings) {
            if (booking.WaiterName != column.WaiterName) continue;
            const int start = MinuteOfDay(booking.StartTime);
            // The end time is the start plus the service length, so a 09:30 booking of 45 minutes
            // prints as 09:30-10:15.
            lines << u"%1-%2 %3 %4"_s.arg(FreeTime::MinuteText(start),
                                          FreeTime::MinuteText(start + booking.ServiceMinutes()),
                                          booking.CustomerName, BookingStateText(booking.BookingState()));
            lines << u"  "_s + booking.ServiceNames();
            if (!booking.CustomerPhone.isEmpty()) lines << u"  "_s + booking.CustomerPhone;
            // What the customer asked for is what the technician prepares.
            if (!booking.Remarks.trimmed().isEmpty()) lines << u"  备注："_s + booking.Remarks.trimmed();
            ++count;
        }
        // A technician with a column but no booking still gets a line, so the sheet shows that
        // they are free.
        if (count == 0) lines << u"  （无预约）"_s;
        lines << QString(APaperWidth, u'-');
    }
    QString text;
    for (const QString& line : lines) text += TBill::CutToWidth(line, APaperWidth) + u"\r\n"_s;
    return text;
}
