#pragma once

#include "model/goods.h"
#include "model/service.h"

// Catalogue entries made in memory, as a refresh would have read them.
inline void AddService(TServiceList& AServices, const QString& AName, const QString& AType, double APrice) {
    TService* service = AServices.AddNew();
    service->ServiceName = AName;
    service->ServiceType = AType;
    service->ServicePrice = APrice;
}

inline void AddGoods(TGoodsList& AGoods, const QString& AName, const QString& AType, double APrice) {
    TGoods* goods = AGoods.AddNew();
    goods->GoodsName = AName;
    goods->GoodsType = AType;
    goods->OutPrice = APrice;
}
