/*
 * Checks how an order sums and describes its lines, and how an order ID becomes an order number.
 * Each case fills a fresh TOrder through AddLine, which works on either line list. The description
 * and the combined sums of both lists are then compared. The order-number test checks the direct
 * conversion, the conversion from a dataset row and a calculated field filled by the same routine,
 * and all three must agree.
 */
#include <gtest/gtest.h>

#include <QList>

#include "data/dataset/dataset.h"
#include "orders/order.h"
#include "orders/orderno.h"

using namespace Qt::StringLiterals;

namespace {

struct TLine {
    QString Name;
    double Qty;
    double OriginalPrice;
    double DiscountedPrice;
};

// The reference it returns lets the caller set the name field, which has a different name in the
// two line types.
template <class TOut>
TOut& AddLine(TOutList<TOut>& ALines, const TLine& ALine) {
    TOut* out = ALines.AddNew();
    out->OutQty = ALine.Qty;
    out->OriginalOutPrice = ALine.OriginalPrice;
    out->DiscountedOutPrice = ALine.DiscountedPrice;
    return *out;
}

}  // namespace

TEST(Order, SummaryAndSumsOfTheLines) {
    // Worked case two: quantity 1 + 2 = 3, original 88 + 2 × 30 = 148, discounted 80 + 2 × 27 =
    // 134. A quantity of 1 is left out of the description, while 2 shows as *2.
    const struct {
        const char* Case;
        QList<TLine> Services;
        QList<TLine> Goods;
        QString Desc;
        double Qty;
        double OriginalMoney;
        double DiscountedMoney;
    } cases[] = {
        {"no lines", {}, {}, QString(), 0, 0, 0},
        {"service once, goods twice",
         {{u"Gel Polish"_s, 1, 88, 80}},
         {{u"Top Coat"_s, 2, 30, 27}},
         u"Gel Polish，Top Coat*2"_s,
         3,
         148,
         134},
        {"half a service", {{u"Soak"_s, 0.5, 10, 10}}, {}, u"Soak*0.5"_s, 0.5, 5, 5},
        {"negative quantity counts as money all the same",
         {{u"Hand Care"_s, 2, 60, 54}},
         {{u"Top Coat"_s, -1, 30, 27}},
         u"Hand Care*2，Top Coat*-1"_s,
         1,
         150,
         135},
    };
    // In the last case the quantity sums to 2 − 1 = 1, yet the money is 2 × 60 + 30 = 150 and 2 ×
    // 54 + 27 = 135. The negative line adds its money as if its quantity were positive.
    for (const auto& c : cases) {
        TOrder order;
        for (const TLine& line : c.Services) AddLine(order.ServiceOutList(), line).ServiceName = line.Name;
        for (const TLine& line : c.Goods) AddLine(order.GoodsOutList(), line).GoodsName = line.Name;
        const TServiceOutList& services = order.ServiceOutList();
        const TGoodsOutList& goods = order.GoodsOutList();
        EXPECT_EQ(order.GetOutDesc(), c.Desc) << c.Case;
        EXPECT_DOUBLE_EQ(services.SumQty() + goods.SumQty(), c.Qty) << c.Case;
        EXPECT_DOUBLE_EQ(services.OriginalSumMoney() + goods.OriginalSumMoney(), c.OriginalMoney) << c.Case;
        EXPECT_DOUBLE_EQ(services.DiscountedSumMoney() + goods.DiscountedSumMoney(), c.DiscountedMoney)
            << c.Case;
    }
}

TEST(OrderNo, SixDigitsAtLeast) {
    TDataSet dataSet;
    dataSet.AddField(u"OrderID"_s, TFieldType::ftInteger);
    dataSet.AddField(u"Calc_OrderNo"_s, TFieldType::ftString, 10, TFieldKind::fkCalculated);
    // The calculated field runs the same conversion as the two direct calls, so a change to one
    // path shows as a mismatch here.
    dataSet.SetOnCalcFields([](TDataSet& ADataSet) { TOrderNo::OrderID_To_OrderNo_DataSet(ADataSet); });
    // Numbers are zero-padded to six digits (7 becomes 000007), and from 1000000 upwards all
    // digits are kept.
    const struct {
        int OrderID;
        QString OrderNo;
    } cases[] = {
        {1, u"000001"_s},        {7, u"000007"_s},        {999999, u"999999"_s},
        {1000000, u"1000000"_s}, {1234567, u"1234567"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TOrderNo::GetOrderNo_ByID(c.OrderID), c.OrderNo);
        // Each case reloads the single row, and the calculated field is expected to follow the new
        // OrderID.
        dataSet.LoadRows({{c.OrderID}});
        EXPECT_EQ(TOrderNo::GetOrderNo_ByDataSet(dataSet), c.OrderNo);
        EXPECT_EQ(dataSet.FieldByName(u"Calc_OrderNo"_s)->AsString(), c.OrderNo);
    }
}
