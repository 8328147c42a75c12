#pragma once

#include <QString>

class TDayView;

// The day's sheet for the receipt printer or a PDF: per technician, the bookings in time order with their
// customers, services and states, each line cut to APaperWidth columns and ended by CR LF.
QString DaySheetText(const TDayView& AView, int APaperWidth);
