/*
 * Defines the shared list pointers, each starting as nullptr.
 */
#include "model/globallists.h"

TOrderList* OrderList = nullptr;
TGoodsList* GoodsList = nullptr;
TGoodsTypeList* GoodsTypeList = nullptr;
TServiceList* ServiceList = nullptr;
