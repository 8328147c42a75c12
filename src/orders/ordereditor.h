#pragma once

#include <QString>

#include "core/datetime.h"
#include "core/typednumber.h"
#include "data/livedataset.h"

class TAnyDB;
class TGoodsList;
class TServiceList;

// The order being opened or changed in the order dialog: the order row and its service and goods lines,
// edited in memory and written in one go by Save. New lines carry a negative temporary OutID until then.
class TOrderEditor {
public:
    explicit TOrderEditor(TAnyDB& ADB);

    TLiveDataSet DataSetOrder;
    TLiveDataSet DataSetServiceOut;
    TLiveDataSet DataSetGoodsOut;

    // A new order for AOrderID 0, else order AOrderID with its lines. A line whose price in the catalogue
    // changed since it was added takes the catalogue's price (in memory; its discounted price stays).
    bool Open(int AOrderID, const TServiceList& AServices, const TGoodsList& AGoods);
    bool IsNew() const { return FIsNew; }
    // A new order with no line yet: saving it would only leave an empty bill on the open-order list.
    bool IsEmptyNewOrder() const;
    int OrderID() const;

    // The most of one item a line may carry; larger figures are typing errors, not sales.
    static constexpr double MaxOutQty = 9999;
    // A quantity typed into the box ABoxName: above 0, at most MaxOutQty, in hundredths.
    static TTypedNumber ReadOutQty(const QString& AText, const QString& ABoxName);

    // Adds AQty of the current row of a service (goods) catalogue dataset as a new line, stamped with the
    // cashier and the time; nothing when AQty is not above 0, above MaxOutQty, NaN, or the catalogue has
    // no row.
    bool AddServiceLine(const TDataSet& AService, double AQty, const QString& ACashierName,
                        TDateTime AOutDateTime);
    bool AddGoodsLine(const TDataSet& AGoods, double AQty, const QString& ACashierName,
                      TDateTime AOutDateTime);
    // Removes the current line of ALines; false when there is none.
    static bool RemoveLine(TDataSet& ALines);
    static void SetWaiterName(TDataSet& ALines, const QString& AWaiterName);
    // "合计          数量：1.5      金额：132.00" over all lines.
    static QString SumText(TDataSet& ALines);
    // Minus the tick count, kept negative even when the counter has run past the integer range.
    static int TemporaryOutID();

    // Gives the order and its new lines their keys and writes every change in the session's transaction,
    // then commits. On failure the transaction is rolled back, so nothing of this attempt is left for a
    // later commit, and the edits stay in memory for another attempt; SaveError() tells why.
    bool Save();
    QString SaveError() const { return FSaveError; }

private:
    bool OpenDataSet(TLiveDataSet& ADataSet, const QString& ASQL, int AOrderID);
    bool WriteAll();
    // Every line not yet stored gets the next free key of ATableName, in row order, and the order's ID;
    // false (nothing numbered past the last key) when the keys are used up.
    bool NumberNewLines(TLiveDataSet& ALines, const QString& ATableName);
    void CommitAll();

    TAnyDB& FDB;
    bool FIsNew = true;
    QString FSaveError;
};
