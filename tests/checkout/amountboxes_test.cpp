/*
 * Checks, for each box that takes money or a quantity, the validator its window runs on OK: 12,
 * 12.3 and 12.34 pass with an empty refusal, and 12.345 gets the message that names that box.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/catalogueentry.h"
#include "checkout/smallchange.h"
#include "core/format.h"
#include "members/cardmoney.h"
#include "orders/ordereditor.h"

using namespace Qt::StringLiterals;

// Every box of the program that takes money or a quantity, by the rule its window applies on OK: a figure
// with 0 to 2 decimals is taken, one with 3 is refused by a message naming the box.
TEST(AmountBoxes, TakeTwoDecimalsAndRefuseThreeNamingTheBox) {
    using TRefusal = std::function<QString(const QString&)>;
    // Each row pairs the box's title with a function that returns the refusal text for a typed
    // figure, empty when the figure is taken.
    const struct {
        QString Box;
        TRefusal RefusalOf;
    } boxes[] = {
        {u"价格"_s, [](const QString& A) { return TCatalogueEntry::ReadMoney(A, u"价格"_s).Error; }},
        {u"技师提成"_s, [](const QString& A) { return TCatalogueEntry::ReadMoney(A, u"技师提成"_s).Error; }},
        {u"数量"_s, [](const QString& A) { return TOrderEditor::ReadOutQty(A, u"数量"_s).Error; }},
        {u"销售数量"_s, [](const QString& A) { return TOrderEditor::ReadOutQty(A, u"销售数量"_s).Error; }},
        {u"实收金额"_s,
         [](const QString& A) {
             // The received amount is the typed figure, and the small change is what Complement
             // derives from it against 123.45 due, so the two stay consistent.
             return TSmallChange::Refusal(u"123.45"_s, A, TSmallChange::Complement(123.45, A));
         }},
        {u"抹掉零头"_s,
         [](const QString& A) {
             // The same pair with the roles swapped: here the typed figure is the small change.
             return TSmallChange::Refusal(u"123.45"_s, TSmallChange::Complement(123.45, A), A);
         }},
        {u"收取现金"_s, [](const QString& A) { return TMoneyPut::Validate(A, u"0"_s, A).Text; }},
        {u"赠送金额"_s,
         [](const QString& A) {
             // With 100 already put, the gift is the typed figure and the total is passed as the
             // text of 100 plus it, so 12.3 gives 112.3.
             return TMoneyPut::Validate(u"100"_s, A, NumberText(100 + A.toDouble())).Text;
         }},
        {u"临时扣款金额"_s, [](const QString& A) { return TMoneyDeduct::Validate(A, 500).Text; }},
    };
    for (const auto& box : boxes) {
        for (const QString& taken : {u"12"_s, u"12.3"_s, u"12.34"_s})
            EXPECT_EQ(box.RefusalOf(taken), QString()) << box.Box.toStdString() << " " << taken.toStdString();
        EXPECT_EQ(box.RefusalOf(u"12.345"_s), Format(u"“%s”最多只能有2位小数！"_s, {box.Box}))
            << box.Box.toStdString();
    }
}
