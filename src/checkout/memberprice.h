#pragma once

#include <QString>

class TGoodsList;
class TMemberLevelList;
class TServiceList;

// The price a member pays for one unit of a catalogue item: the catalogue price times the rate of the
// member's level, a special discount for the item's category replacing the level's general rate.
// Checkout passes ABlanceIsEnough = true, so rate 1 applies there. Nothing is rounded.
class TMemberPrice {
public:
    // 0 when the service is not in the catalogue; the undiscounted price when the level is unknown.
    static double GetServiceMemberPrice(const TServiceList& AServices, const TMemberLevelList& ALevels,
                                        const QString& AServiceName, const QString& AServiceType,
                                        const QString& AMemberLevelName, bool ABlanceIsEnough);
    // As for services, with the goods catalogue, its OutPrice and the level's goods rates.
    static double GetGoodsMemberPrice(const TGoodsList& AGoods, const TMemberLevelList& ALevels,
                                      const QString& AGoodsName, const QString& AGoodsType,
                                      const QString& AMemberLevelName, bool ABlanceIsEnough);

    // The same with the program's catalogue and levels (ServiceList, GoodsList, MemberLevelList).
    static double GetServiceMemberPrice(const QString& AServiceName, const QString& AServiceType,
                                        const QString& AMemberLevelName, bool ABlanceIsEnough);
    static double GetGoodsMemberPrice(const QString& AGoodsName, const QString& AGoodsType,
                                      const QString& AMemberLevelName, bool ABlanceIsEnough);
};
