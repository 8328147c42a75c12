#pragma once

#include <QString>

#include "core/datetime.h"

class TAnyDB;
class TDataSet;

// One member's money transactions as the history window lists them: recharges, deductions, payments at
// checkout (with the package uses they took), moves to a new card and package sales, oldest first, each with
// its texts for the grid.
class TMemberHistory {
public:
    // Opens AQuery on member AMemberID's transactions, with the calculated texts, on the newest row. The
    // day words of the times are those of ANow's date.
    static bool Open(TAnyDB& ADB, TDataSet& AQuery, int AMemberID, TDateTime ANow);

    // "充值 100元", "扣款 -20元", "消费 -50元", "换卡补卡", "购买次卡 -240元"; empty for other kinds.
    static QString InOutDesc(int ATransType, double AInMoney, double AOutMoney);
    // "充100送10", "临时扣款", "结账单号000042 用次卡：手部护理1次", and for a new card or a package sale the
    // transaction's own text naming the cards or the package; empty for other kinds.
    static QString Remark(int ATransType, double AAcceptMoney, double APresentMoney, int AOrderID,
                          const QString& ATransDesc);
    // "yyyy-mm-dd hh:nn:ss", or for the last three days "今天 ", "昨天 ", "前天 " and the time.
    static QString TransDateTimeText(TDateTime AWhen, TDateTime ANow);
};
