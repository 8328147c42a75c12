-- Tables of the shop database. Text lengths are bytes of the GBK code page (the connection uses
-- character set NONE), so a Chinese character takes two.
--
-- Lengths chosen here (the rest follow the program's look-up and entry limits):
--   t_Sys: shop name 60, address 100, telephone 30, passwords 20, printer name 100, level name 20,
--          recharge rule text 500.
--   t_Point_Trans: CardNo 10, MemberName 20, CashierName 15, as in t_Member_Trans.
--   WaiterNo: 10 on both line tables.
--   ServiceName/GoodsName on the line tables take the catalogue's lengths (40 and 30), so that every
--   catalogue item can be put on an order.
--
-- Keys are made by the program as maximum + 1. The descending indexes make those maxima cheap on
-- the large tables; the others serve the look-ups by card, by order and by member.

CREATE TABLE t_Sys (
  SysID INTEGER NOT NULL PRIMARY KEY,
  Club_Name VARCHAR(60),
  Club_Addr VARCHAR(100),
  Club_Tel VARCHAR(30),
  Boss_Pwd VARCHAR(20),
  Cashier_Pwd_001 VARCHAR(20),
  Cashier_Pwd_002 VARCHAR(20),
  Cashier_Pwd_003 VARCHAR(20),
  Printer_Name VARCHAR(100),
  Paper_Width INTEGER,
  Paper_Top INTEGER,
  Paper_Bottom INTEGER,
  Is_Print_CheckOut SMALLINT,
  Backup_Interval_Minutes INTEGER,
  ALLOW_DEDUCT_SERVICE_MONEY SMALLINT,
  ALLOW_DEDUCT_GOODS_MONEY SMALLINT,
  Default_Member_Level_Name VARCHAR(20),
  PutMoney_Rule VARCHAR(500),
  PutMoney_Rule_Used SMALLINT,
  Point_Rule_Used SMALLINT,
  Point_Qty_When_PutMoney INTEGER,
  Point_Qty_When_Checkout INTEGER
);

CREATE TABLE t_Member (
  MemberID INTEGER NOT NULL PRIMARY KEY,
  CardCode VARCHAR(20),
  MemberName VARCHAR(20),
  MemberLevelName VARCHAR(20),
  Point INTEGER,
  Balance DOUBLE PRECISION,
  IdentityCardNumber VARCHAR(20),
  MobileNumber VARCHAR(30),
  MemberRemarks BLOB SUB_TYPE TEXT,
  MemberBirth TIMESTAMP,
  Pwd VARCHAR(20),
  PwdMD5 VARCHAR(32),
  IsTimeLimited SMALLINT,
  BeginDateTime TIMESTAMP,
  DeadDateTime TIMESTAMP,
  ConsumedMoney DOUBLE PRECISION,
  SysRemarks BLOB SUB_TYPE TEXT,
  IsLost SMALLINT,
  AppendDateTime TIMESTAMP,
  AppendEmp VARCHAR(10),
  CardNo VARCHAR(10),
  IdentityCardType VARCHAR(15)
);
CREATE DESCENDING INDEX ix_Member_ID_Desc ON t_Member (MemberID);
CREATE INDEX ix_Member_CardNo ON t_Member (CardNo);
CREATE DESCENDING INDEX ix_Member_CardNo_Desc ON t_Member (CardNo);
CREATE INDEX ix_Member_CardCode ON t_Member (CardCode);

CREATE TABLE t_Member_Level (
  MemberLevelName VARCHAR(20) NOT NULL PRIMARY KEY,
  ServiceDiscount1 DOUBLE PRECISION,
  ServiceDiscount2 DOUBLE PRECISION,
  GoodsDiscount1 DOUBLE PRECISION,
  GoodsDiscount2 DOUBLE PRECISION,
  SpecialDiscountTexts VARCHAR(500),
  UpgradeBound1 INTEGER,
  UpgradeBound2 INTEGER
);

CREATE TABLE t_Member_Trans (
  TransID INTEGER NOT NULL PRIMARY KEY,
  MemberID INTEGER NOT NULL,
  MemberName VARCHAR(20),
  TransType INTEGER,
  TransDateTime TIMESTAMP,
  InMoney DOUBLE PRECISION,
  AcceptMoney DOUBLE PRECISION,
  PresentMoney DOUBLE PRECISION,
  OutMoney DOUBLE PRECISION,
  OldMoney DOUBLE PRECISION,
  NewMoney DOUBLE PRECISION,
  CashierName VARCHAR(15),
  Point INTEGER,
  TransDesc VARCHAR(100),
  CardNo VARCHAR(10),
  OrderID INTEGER
);
CREATE DESCENDING INDEX ix_Member_Trans_ID_Desc ON t_Member_Trans (TransID);
CREATE INDEX ix_Member_Trans_Member ON t_Member_Trans (MemberID);
CREATE INDEX ix_Member_Trans_Time ON t_Member_Trans (TransDateTime);

CREATE TABLE t_Point_Trans (
  TransID INTEGER NOT NULL PRIMARY KEY,
  MemberID INTEGER,
  CardNo VARCHAR(10),
  MemberName VARCHAR(20),
  TransType INTEGER,
  TransDateTime TIMESTAMP,
  Point_PutMoney INTEGER,
  Point_Checkout INTEGER,
  Point_Present INTEGER,
  OldPoint INTEGER,
  NewPoint INTEGER,
  CashierName VARCHAR(15),
  PutMoney_TransID INTEGER,
  Checkout_OrderID INTEGER
);
CREATE DESCENDING INDEX ix_Point_Trans_ID_Desc ON t_Point_Trans (TransID);
CREATE INDEX ix_Point_Trans_Member ON t_Point_Trans (MemberID);

CREATE TABLE t_Order (
  OrderID INTEGER NOT NULL PRIMARY KEY,
  MemberID INTEGER,
  CardNo VARCHAR(20),
  MemberName VARCHAR(20),
  OriginalGoodsMoney DOUBLE PRECISION,
  OriginalServiceMoney DOUBLE PRECISION,
  DiscountedGoodsMoney DOUBLE PRECISION,
  DiscountedServiceMoney DOUBLE PRECISION,
  OriginalTotalMoney DOUBLE PRECISION,
  CuttedTotalMoney DOUBLE PRECISION,
  DiscountedTotalMoney DOUBLE PRECISION,
  PayByMemberCard DOUBLE PRECISION,
  PayByCash0 DOUBLE PRECISION,
  SmallChange DOUBLE PRECISION,
  PayByCash1 DOUBLE PRECISION,
  Point INTEGER,
  AcceptMoney DOUBLE PRECISION,
  BackMoney DOUBLE PRECISION,
  Bill BLOB SUB_TYPE TEXT,
  CashierName VARCHAR(20),
  CashDateTime TIMESTAMP
);
CREATE DESCENDING INDEX ix_Order_ID_Desc ON t_Order (OrderID);
-- Open orders are those without a cash time; NULLs are indexed, so this finds them directly.
CREATE INDEX ix_Order_CashDateTime ON t_Order (CashDateTime);
CREATE INDEX ix_Order_Member ON t_Order (MemberID);

CREATE TABLE t_Service_Out (
  OutID INTEGER NOT NULL PRIMARY KEY,
  OutDateTime TIMESTAMP,
  OrderID INTEGER,
  ServiceName VARCHAR(40),
  OutQty DOUBLE PRECISION,
  OriginalOutPrice DOUBLE PRECISION,
  DiscountedOutPrice DOUBLE PRECISION,
  WaiterNo VARCHAR(10),
  WaiterName VARCHAR(20),
  CashierName VARCHAR(20),
  DianZhong SMALLINT,
  JiaBang SMALLINT
);
CREATE DESCENDING INDEX ix_Service_Out_ID_Desc ON t_Service_Out (OutID);
CREATE INDEX ix_Service_Out_Order ON t_Service_Out (OrderID);

CREATE TABLE t_Goods_Out (
  OutID INTEGER NOT NULL PRIMARY KEY,
  OutDateTime TIMESTAMP,
  OrderID INTEGER,
  GoodsName VARCHAR(30),
  OutQty DOUBLE PRECISION,
  OriginalOutPrice DOUBLE PRECISION,
  DiscountedOutPrice DOUBLE PRECISION,
  WaiterNo VARCHAR(10),
  WaiterName VARCHAR(20),
  CashierName VARCHAR(20)
);
CREATE DESCENDING INDEX ix_Goods_Out_ID_Desc ON t_Goods_Out (OutID);
CREATE INDEX ix_Goods_Out_Order ON t_Goods_Out (OrderID);

CREATE TABLE t_Service (
  ServiceName VARCHAR(40) NOT NULL PRIMARY KEY,
  ServiceType VARCHAR(20),
  ServiceUnit VARCHAR(10),
  ServicePrice DOUBLE PRECISION,
  Commission DOUBLE PRECISION,
  MarkedCommission DOUBLE PRECISION,
  OvertimeCommission DOUBLE PRECISION,
  MemberDiscountType INTEGER,
  MemberPricesText VARCHAR(200)
);

CREATE TABLE t_Goods (
  GoodsName VARCHAR(30) NOT NULL PRIMARY KEY,
  BarCode VARCHAR(30),
  GoodsType VARCHAR(20),
  GoodsUnit VARCHAR(10),
  Qty DOUBLE PRECISION,
  OutPrice DOUBLE PRECISION,
  Commission DOUBLE PRECISION,
  TempOutPrice DOUBLE PRECISION
);

CREATE TABLE t_Waiter (
  WaiterName VARCHAR(15) NOT NULL PRIMARY KEY,
  Remarks VARCHAR(200)
);
