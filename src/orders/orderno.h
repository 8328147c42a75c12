#pragma once

#include <QString>

class TDataSet;

// The order number shown and printed for an order: its ID with at least six digits.
class TOrderNo {
public:
    // 7 → "000007"; IDs of more than six digits are written as they are.
    static QString GetOrderNo_ByID(int AOrderID);
    // The number of the integer field "OrderID" of the current row.
    static QString GetOrderNo_ByDataSet(const TDataSet& ADataSet);
    // Fills the calculated field "Calc_OrderNo" of the current row of history and statistics grids.
    static bool OrderID_To_OrderNo_DataSet(TDataSet& ADataSet);
    // Adds to a list of orders the calculated field "Calc_OrderNo" with each row's number, for the rows
    // read so far and those still to come; a list that has it already is left as it is.
    static void AddOrderNoField(TDataSet& ADataSet);
};
