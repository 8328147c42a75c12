#include <gtest/gtest.h>

#include "checkout/memberprice.h"
#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/service.h"
#include "support/catalogue.h"

using namespace Qt::StringLiterals;

namespace {

enum class TItem { Service, Goods };

// A catalogue where a service category and a goods category are both written "Care", and two levels:
// "Plain" with general rates only and "Gold" with a special service rate for "Nails" and a special goods
// rate for "Care".
class MemberPriceTest : public ::testing::Test {
protected:
    MemberPriceTest() {
        AddService(FServices, u"Gel Polish"_s, u"Nails"_s, 100);
        AddService(FServices, u"Hand Care"_s, u"Care"_s, 100);
        AddGoods(FGoods, u"Hand Cream"_s, u"Care"_s, 50);
        AddGoods(FGoods, u"Top Coat"_s, u"Polish"_s, 20);
        AddLevel(u"Plain"_s, 0.9, 1, 0.95, 1, u""_s);
        AddLevel(u"Gold"_s, 0.9, 1, 0.85, 0.95, u"0,Nails=0.80,0.95\r\n1,Care=0.50,0.60\r\n"_s);
    }

    void AddLevel(const QString& AName, double AService1, double AService2, double AGoods1, double AGoods2,
                  const QString& ASpecialTexts) {
        TMemberLevel* level = FLevels.AddNew();
        level->MemberLevelName = AName;
        level->ServiceDiscount1 = AService1;
        level->ServiceDiscount2 = AService2;
        level->GoodsDiscount1 = AGoods1;
        level->GoodsDiscount2 = AGoods2;
        level->SpecialDiscountList().SetDiscountTexts(ASpecialTexts);
    }

    double Price(TItem AItem, const QString& AName, const QString& AType, const QString& ALevel,
                 bool AEnough) const {
        return AItem == TItem::Service
                   ? TMemberPrice::GetServiceMemberPrice(FServices, FLevels, AName, AType, ALevel, AEnough)
                   : TMemberPrice::GetGoodsMemberPrice(FGoods, FLevels, AName, AType, ALevel, AEnough);
    }

    TServiceList FServices;
    TGoodsList FGoods;
    TMemberLevelList FLevels;
};

}  // namespace

TEST_F(MemberPriceTest, Table) {
    const struct {
        TItem Item;
        QString Name;
        QString Type;
        QString Level;
        bool Enough;
        double Expected;
    } rows[] = {
        // General level rates.
        {TItem::Service, u"Gel Polish"_s, u"Nails"_s, u"Plain"_s, true, 90},
        {TItem::Service, u"Gel Polish"_s, u"Nails"_s, u"Plain"_s, false, 100},
        {TItem::Goods, u"Hand Cream"_s, u"Care"_s, u"plain"_s, true, 47.5},
        {TItem::Goods, u"top coat"_s, u"Polish"_s, u"PLAIN"_s, true, 19},
        // A special rate replaces the general one for its category only.
        {TItem::Service, u"Gel Polish"_s, u"Nails"_s, u"Gold"_s, true, 80},
        {TItem::Service, u"Gel Polish"_s, u"nails"_s, u"Gold"_s, false, 95},
        {TItem::Goods, u"Hand Cream"_s, u"Care"_s, u"Gold"_s, true, 25},
        {TItem::Goods, u"Hand Cream"_s, u"Care"_s, u"Gold"_s, false, 30},
        {TItem::Goods, u"Top Coat"_s, u"Polish"_s, u"Gold"_s, true, 17},
        {TItem::Goods, u"Top Coat"_s, u"Polish"_s, u"Gold"_s, false, 19},
        // The goods rate for "Care" does not touch the service category "Care".
        {TItem::Service, u"Hand Care"_s, u"Care"_s, u"Gold"_s, true, 90},
        {TItem::Service, u"Hand Care"_s, u"Care"_s, u"Gold"_s, false, 100},
        // The category is the caller's: checkout passes the catalogue's.
        {TItem::Service, u"Hand Care"_s, u"Nails"_s, u"Gold"_s, true, 80},
        // An item not in the catalogue costs 0; an unknown level leaves the price undiscounted.
        {TItem::Service, u"Pedicure"_s, u"Nails"_s, u"Gold"_s, true, 0},
        {TItem::Goods, u"Nail File"_s, u"Care"_s, u"Gold"_s, true, 0},
        {TItem::Service, u"Gel Polish"_s, u"Nails"_s, u"Silver"_s, true, 100},
        {TItem::Goods, u"Hand Cream"_s, u"Care"_s, u""_s, false, 50},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE((row.Name + u" / "_s + row.Type + u" / "_s + row.Level).toStdString() +
                     (row.Enough ? " / enough" : " / not enough"));
        EXPECT_DOUBLE_EQ(Price(row.Item, row.Name, row.Type, row.Level, row.Enough), row.Expected);
    }
}
