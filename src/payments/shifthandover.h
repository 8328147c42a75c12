#pragma once

#include <QString>
#include <optional>

#include "payments/paymethods.h"
#include "payments/shift.h"

class TAnyDB;

// Closing one shift: what it took by method, the cash its drawer should hold, the count typed, the
// difference, and the handover slip laid out for the receipt printer and kept with the shift.
class TShiftHandover {
public:
    enum class TResult { Closed, Refused, Failed };

    // AClosedBy closes AShift: its own cashier, or the one who logs in next when it was left open.
    TShiftHandover(TAnyDB& ADB, const TShift& AShift, const QString& AClosedBy, bool ALeftOpen,
                   const QString& AClubName, int APaperWidth);

    // Reads what the shift took; false when the read failed (the session keeps the error).
    bool Summarize();
    const TShift& Shift() const { return FShift; }
    const TShiftSummary& Summary() const { return FSummary; }
    // The difference for the count typed, counted minus expected; empty while the text is no count.
    QString DifferenceText(const QString& ACount) const;
    // The slip as it stands, with the count typed when it is one.
    QString Text(const QString& ACount) const;
    // Closes the shift now with the count typed; a shift left open may be closed without one (empty text).
    // Refused: ARefusal names the box; Failed: the database's text, or why the shift was closed meanwhile.
    TResult Close(const QString& ACount, QString& ARefusal);

private:
    std::optional<double> Count(const QString& ACount) const;
    QString SlipText(const TShift& AShift) const;

    TAnyDB& FDB;
    TShift FShift;
    TShiftSummary FSummary;
    TPayMethodList FMethods;
    QString FClubName;
    int FPaperWidth;
};
