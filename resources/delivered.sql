-- The rows of a newly delivered database: the settings row and the default member level.
INSERT INTO t_Sys (SysID, Club_Name, Club_Addr, Club_Tel, Boss_Pwd, Cashier_Pwd_001, Cashier_Pwd_002,
  Cashier_Pwd_003, Printer_Name, Paper_Width, Paper_Top, Paper_Bottom, Is_Print_CheckOut,
  Backup_Interval_Minutes, ALLOW_DEDUCT_SERVICE_MONEY, ALLOW_DEDUCT_GOODS_MONEY, Default_Member_Level_Name,
  PutMoney_Rule, PutMoney_Rule_Used, Point_Rule_Used, Point_Qty_When_PutMoney, Point_Qty_When_Checkout)
VALUES (1, '', '', '', '8888', '8888', '8888', '8888', '默认打印机', 35, 1, 1, 0,
  0, 1, 1, '普通会员', '', 0, 0, 0, 0);
INSERT INTO t_Member_Level (MemberLevelName, ServiceDiscount1, ServiceDiscount2, GoodsDiscount1,
  GoodsDiscount2, SpecialDiscountTexts, UpgradeBound1, UpgradeBound2)
VALUES ('普通会员', 1.00, 1.00, 1.00, 1.00, '', 0, 0);
