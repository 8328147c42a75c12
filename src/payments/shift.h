#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/datetime.h"
#include "payments/paymethods.h"

class TAnyDB;

// One cashier's turn at one till's drawer, from the float counted in to the cash counted out.
struct TShift {
    int ShiftID = 0;
    QString TillName;
    QString CashierName;
    TDateTime OpenDateTime = 0;
    double OpenFloat = 0;
    // Set when it was closed.
    TDateTime CloseDateTime = 0;
    QString ClosedBy;
    std::optional<double> CountedCash;  // none: closed without a count
    double ExpectedCash = 0;
    bool LeftOpen = false;  // closed by the next cashier, not by its own
    QString Report;         // the handover as it was printed

    bool IsClosed() const { return !ClosedBy.isEmpty(); }
};

// A method's money in one shift.
struct TShiftMethodTotal {
    int MethodID = 0;
    double Sales = 0;  // of orders and packages sold
    double Recharges = 0;
};

// What a shift took, by method, and what its drawer should hold.
struct TShiftSummary {
    int SaleCount = 0;
    int RechargeCount = 0;
    int PackageSaleCount = 0;
    int DeductionCount = 0;
    double CardSales = 0;  // sales and packages paid from members' cards
    double Deducted = 0;   // taken off cards outside checkout
    QList<TShiftMethodTotal> Methods;
    double OpenFloat = 0;

    double CashTaken() const;
    // The float and the cash taken: deductions and card payments move no cash.
    double ExpectedCash() const;
};

// The shifts of the tills: opening, the summary, closing, and the owner's list.
class TShiftBook {
public:
    static inline const QString FloatBox = QStringLiteral("备用金");
    static inline const QString CountBox = QStringLiteral("清点现金");
    static constexpr double MaxCash = 1000000;

    // The shift this till left open, if any; false when the read failed.
    static bool FindOpen(TAnyDB& ADB, const QString& ATillName, std::optional<TShift>& AShift);
    // Opens and commits a shift; false (nothing written) when the database refused.
    static bool Open(TAnyDB& ADB, const QString& ATillName, const QString& ACashierName, double AFloat,
                     TDateTime ANow, TShift& AShift);
    static bool Summarize(TAnyDB& ADB, const TShift& AShift, TShiftSummary& ASummary);
    // Closes AShift as AShift now says (closer, count, expected cash, report) and commits; false when it
    // was closed meanwhile or the database refused.
    static bool Close(TAnyDB& ADB, const TShift& AShift);
    // The closed shifts, newest first, at most AMax.
    static QList<TShift> Closed(TAnyDB& ADB, int AMax);

    // Why the text typed into the box ABoxName is no cash count; empty when it is one.
    static QString CashRefusal(const QString& AText, const QString& ABoxName);
};
