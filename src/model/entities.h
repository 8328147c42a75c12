#pragma once

#include "data/entity/entityinfo.h"

// One entity class per table: its members are the table's columns that the program keeps in memory, in the
// order given here. The tables are named by the statements that use them, never derived from these names.
// One member a line reads as the table it maps, so the formatter stays out.

// clang-format off

// t_Member: member cards.
class TEntity_Member : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_Member, TMyEntityInfo,
                   (Integer, MemberID),
                   (String, CardCode),
                   (String, CardNo),
                   (String, MemberName),
                   (String, MemberLevelName),
                   (String, MobileNumber),
                   (String, IdentityCardType),
                   (String, IdentityCardNumber),
                   (TDateTime, MemberBirth),
                   (String, Remarks, MemberRemarks),
                   (String, Pwd),
                   (String, PwdMD5),
                   (Boolean, IsTimeLimited),
                   (TDateTime, BeginDateTime),
                   (TDateTime, EndDateTime, DeadDateTime),
                   (Double, ConsumedMoney),
                   (Double, Balance),
                   (Integer, Point),
                   (String, SysRemarks),
                   (TDateTime, AppendDateTime),
                   (String, AppendEmp),
                   (Boolean, IsLost))
};

// t_Member_Level: discounts of member levels.
class TEntity_MemberLevel : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_MemberLevel, TMyEntityInfo,
                   (String, MemberLevelName),
                   (Double, GoodsDiscount1),
                   (Double, GoodsDiscount2),
                   (Double, ServiceDiscount1),
                   (Double, ServiceDiscount2),
                   (String, SpecialDiscountTexts))
};

// t_Member_Trans: money put on and taken from member cards.
class TEntity_MemberTrans : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_MemberTrans, TMyEntityInfo,
                   (Integer, TransID),
                   (Integer, MemberID),
                   (String, CardNo),
                   (String, MemberName),
                   (Integer, TransType),
                   (TDateTime, TransDateTime),
                   (Double, InMoney),
                   (Double, AcceptMoney),
                   (Double, PresentMoney),
                   (Double, OutMoney),
                   (Double, OldMoney),
                   (Double, NewMoney),
                   (Integer, Point),
                   (Integer, OrderID),
                   (String, CashierName),
                   (String, TransDesc))
};

// t_Point_Trans: points credited to member cards.
class TEntity_PointTrans : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_PointTrans, TMyEntityInfo,
                   (Integer, TransID),
                   (Integer, MemberID),
                   (String, CardNo),
                   (String, MemberName),
                   (Integer, TransType),
                   (TDateTime, TransDateTime),
                   (Integer, Point_PutMoney),
                   (Integer, Point_Checkout),
                   (Integer, Point_Present),
                   (Integer, OldPoint),
                   (Integer, NewPoint),
                   (String, CashierName),
                   (Integer, PutMoney_TransID),
                   (Integer, Checkout_OrderID))
};

// t_Order: the order's other columns are written by the checkout statements, not through the record.
class TEntity_Order : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_Order, TMyEntityInfo,
                   (Integer, OrderID),
                   (TDateTime, CashDateTime))
};

// t_Service_Out: service lines of orders.
class TEntity_ServiceOut : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_ServiceOut, TMyEntityInfo,
                   (Integer, OutID),
                   (TDateTime, OutDateTime),
                   (Integer, OrderID),
                   (String, ServiceName),
                   (Double, OutQty),
                   (Double, OriginalOutPrice),
                   (Double, DiscountedOutPrice),
                   (String, WaiterNo),
                   (String, WaiterName),
                   (String, CashierName),
                   (Boolean, DianZhong),
                   (Boolean, JiaBang))
};

// t_Goods_Out: goods lines of orders.
class TEntity_GoodsOut : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_GoodsOut, TMyEntityInfo,
                   (Integer, OutID),
                   (TDateTime, OutDateTime),
                   (Integer, OrderID),
                   (String, GoodsName),
                   (Double, OutQty),
                   (Double, OriginalOutPrice),
                   (Double, DiscountedOutPrice),
                   (String, WaiterNo),
                   (String, WaiterName),
                   (String, CashierName))
};

// t_Service: the service catalogue.
class TEntity_Service : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_Service, TMyEntityInfo,
                   (String, ServiceName),
                   (String, ServiceType),
                   (String, ServiceUnit),
                   (Double, ServicePrice),
                   (Double, Commission),
                   (Double, MarkedCommission),
                   (Double, OvertimeCommission),
                   (Integer, MemberDiscountType),
                   (String, MemberPricesText))
};

// t_Goods: the goods catalogue and stock.
class TEntity_Goods : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_Goods, TMyEntityInfo,
                   (String, GoodsName),
                   (String, BarCode),
                   (String, GoodsType),
                   (String, GoodsUnit),
                   (Double, Qty),
                   (Double, OutPrice),
                   (Double, Commission),
                   (Double, TempOutPrice))
};

// t_Waiter: technicians.
class TEntity_Waiter : public TMyEntityInfo {
    ENTITY_MEMBERS(TEntity_Waiter, TMyEntityInfo,
                   (String, WaiterName),
                   (String, Remarks))
};
// clang-format on
