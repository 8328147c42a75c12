/*
 * Prices one unit of a service or goods item for a member: the item is looked up by name in a
 * catalogue, the member's level by name, and AtRate applies that level's rate. The overloads that
 * take lists work on whatever catalogue and levels they are given. The shorter ones pass the
 * program's ServiceList, GoodsList and MemberLevelList, which they dereference unchecked, so those
 * must be set first.
 */
#include "checkout/memberprice.h"

#include "model/goods.h"
#include "model/memberlevel.h"
#include "model/service.h"

namespace {

// APrice at the rate that applies: the special discount's when there is one, else the general one.
double AtRate(double APrice, const TSpecialDiscount* ASpecial, double AGeneral1, double AGeneral2,
              bool ABlanceIsEnough) {
    // A special discount for the category replaces both general rates at once, not just one. For
    // example, price 100 with a special Discount1 of 0.8 gives 80, even when the level's general
    // rate 1 is 0.9.
    const double rate1 = ASpecial ? ASpecial->Discount1 : AGeneral1;
    const double rate2 = ASpecial ? ASpecial->Discount2 : AGeneral2;
    // ABlanceIsEnough picks rate 1, otherwise rate 2. The product is returned unrounded (33 at
    // 0.85 is 28.05 before any rounding), so rounding is left to the caller.
    return APrice * (ABlanceIsEnough ? rate1 : rate2);
}

}  // namespace

double TMemberPrice::GetServiceMemberPrice(const TServiceList& AServices, const TMemberLevelList& ALevels,
                                           const QString& AServiceName, const QString& AServiceType,
                                           const QString& AMemberLevelName, bool ABlanceIsEnough) {
    const TService* service = AServices.FindServiceByName(AServiceName);
    // An item missing from the catalogue prices at 0 rather than failing.
    if (!service) return 0;
    const double price = service->ServicePrice;
    const TMemberLevel* level = ALevels.FindByName(AMemberLevelName);
    // A level name not found leaves the catalogue price undiscounted.
    if (!level) return price;
    // The special discount is matched on the type the caller passes, not on a type read from the
    // catalogue entry.
    return AtRate(price, level->SpecialDiscountList().Find_ByServiceType(AServiceType),
                  level->ServiceDiscount1, level->ServiceDiscount2, ABlanceIsEnough);
}

double TMemberPrice::GetGoodsMemberPrice(const TGoodsList& AGoods, const TMemberLevelList& ALevels,
                                         const QString& AGoodsName, const QString& AGoodsType,
                                         const QString& AMemberLevelName, bool ABlanceIsEnough) {
    const TGoods* goods = AGoods.FindGoodsByName(AGoodsName);
    if (!goods) return 0;
    const double price = goods->OutPrice;
    const TMemberLevel* level = ALevels.FindByName(AMemberLevelName);
    if (!level) return price;
    // Goods use the level's goods rates and the special discounts matched by goods type, which are
    // kept apart from the service ones.
    return AtRate(price, level->SpecialDiscountList().Find_ByGoodsType(AGoodsType), level->GoodsDiscount1,
                  level->GoodsDiscount2, ABlanceIsEnough);
}

double TMemberPrice::GetServiceMemberPrice(const QString& AServiceName, const QString& AServiceType,
                                           const QString& AMemberLevelName, bool ABlanceIsEnough) {
    return GetServiceMemberPrice(*ServiceList, *MemberLevelList, AServiceName, AServiceType, AMemberLevelName,
                                 ABlanceIsEnough);
}

double TMemberPrice::GetGoodsMemberPrice(const QString& AGoodsName, const QString& AGoodsType,
                                         const QString& AMemberLevelName, bool ABlanceIsEnough) {
    return GetGoodsMemberPrice(*GoodsList, *MemberLevelList, AGoodsName, AGoodsType, AMemberLevelName,
                               ABlanceIsEnough);
}
