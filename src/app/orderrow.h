#pragma once

#include <QTreeWidgetItem>

class TOrder;

// A row of the open-order list and the order it shows (owned by the order list, not by the row).
// The row object lives inside its list row, so it goes when the row goes.
class TOrderRow : public QTreeWidgetItem {
public:
    TOrderRow() = default;

    TOrder* Order() const { return FOrder; }
    void SetOrder(TOrder* AOrder) { FOrder = AOrder; }
    // Writes the order's number, amounts and summary into the row, touching only cells that changed.
    void Display();

private:
    TOrder* FOrder = nullptr;
};
