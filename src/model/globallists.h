#pragma once

class TGoodsList;
class TGoodsTypeList;
class TOrderList;
class TServiceList;

// The in-memory lists held for the whole run, created at start-up with the other global objects and
// reloaded at every refresh of the main window.
extern TOrderList* OrderList;
extern TGoodsList* GoodsList;
extern TGoodsTypeList* GoodsTypeList;
extern TServiceList* ServiceList;
