#pragma once

#include <QString>

struct TShift;

// The till's side of the shifts, as the main window runs them: opening one at each log-in, after closing
// one the cashier before left open, and the handover.
class TShiftDesk {
public:
    // Opens this till's shift for ACashierName with AFloat in the drawer, and makes it the program's. A
    // shift left open on this till is closed first by the cashier logging in, who is told so. False, the
    // database's text shown, when the shift could not be opened.
    static bool StartShift(const QString& ACashierName, double AFloat);
    // "交班": closes the program's shift with the drawer counted and prints the slip; false when the cashier
    // cancelled or nothing could be closed (the cashier was told why).
    static bool HandOver();

private:
    // Runs the handover window for AShift; a shift left open is closed without a count when cancelled.
    static bool Close(const TShift& AShift, const QString& AClosedBy, bool ALeftOpen);
};
