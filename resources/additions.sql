-- Tables, indexes, sequences and columns added after the first release. A new database file gets them all
-- after schema.sql; a database made before gets, when the program opens it, each one it lacks, in this order.
-- Each statement makes one object: create table, create [unique] [descending] index, create sequence,
-- create trigger (between "set term" lines, its body holding ";"), or alter table ... add. Rows a new table starts with are inserted by the code that owns it.

-- The reports' month sums. The list of summed months comes last: while it is missing, nothing reads or
-- writes the sums.
create table t_Sales_MonthSum (MonthStart date not null, LineKind smallint not null,
  WaiterName varchar(20), ItemName varchar(40), DianZhong smallint, JiaBang smallint,
  SumQty double precision, ListMoney double precision, DiscountedMoney double precision);
create index ix_Sales_MonthSum_Month on t_Sales_MonthSum (MonthStart);
create table t_Sales_Month (MonthStart date not null primary key, SummedAt timestamp);

-- The commission a line earned, per unit, as the catalogue had it when the order was paid; NULL for lines
-- paid before it was kept.
alter table t_Service_Out add UnitCommission double precision;
alter table t_Goods_Out add UnitCommission double precision;
alter table t_Sales_MonthSum add UnitCommission double precision;

-- Counts the commits of transactions that wrote members, so that a till's member search learns with one
-- look-up whether its copy of the searched texts may be behind. The row trigger marks the transaction; the
-- commit trigger counts it.
create sequence g_Member_Commits;
set term ^ ;
create trigger t_Member_Marks_Writes for t_Member after insert or update or delete as
  declare marked integer;
begin
  marked = rdb$set_context('USER_TRANSACTION', 'MEMBERS_WRITTEN', 1);
end^
create trigger Counts_Member_Commits on transaction commit as
  declare counted bigint;
begin
  if (rdb$get_context('USER_TRANSACTION', 'MEMBERS_WRITTEN') is not null) then
    counted = gen_id(g_Member_Commits, 1);
end^
set term ; ^

-- appointments: how long each service takes, the shop's opening hours, the technicians' weekly patterns
-- and days off (times as minutes since midnight), and the bookings with their services.
alter table t_Service add ServiceMinutes integer;
alter table t_Service add BufferMinutes integer;
create table t_Opening_Hours (
  Weekday smallint not null primary key,
  OpenFrom integer,
  OpenTo integer
);
create table t_Technician_Week (
  WaiterName varchar(15) not null,
  Weekday smallint not null,
  WorkFrom integer,
  WorkTo integer,
  BreakFrom integer,
  BreakTo integer,
  primary key (WaiterName, Weekday)
);
create table t_Technician_Off (
  WaiterName varchar(15) not null,
  OffDate timestamp not null,
  primary key (WaiterName, OffDate)
);
create table t_Booking (
  BookingID integer not null primary key,
  MemberID integer,
  CustomerName varchar(20),
  CustomerPhone varchar(30),
  WaiterName varchar(15),
  AnyWaiter smallint,
  StartTime timestamp,
  EndTime timestamp,
  HeldUntil timestamp,
  State smallint,
  Remarks varchar(200),
  BookedBy varchar(20),
  BookedAt timestamp,
  OrderID integer
);
create descending index ix_Booking_ID_Desc on t_Booking (BookingID);
create index ix_Booking_Start on t_Booking (StartTime);
create index ix_Booking_Waiter_Start on t_Booking (WaiterName, StartTime);
create index ix_Booking_Order on t_Booking (OrderID);
create index ix_Booking_Member on t_Booking (MemberID);
create table t_Booking_Service (
  BookingID integer not null,
  Seq smallint not null,
  ServiceName varchar(40),
  ServiceMinutes integer,
  BufferMinutes integer,
  primary key (BookingID, Seq)
);

-- Prepaid packages ("次卡"): the catalogue, the packages members hold (a package that counts each service
-- apart is held as one row per service), their services, and each use a checkout took. A service line
-- paid by uses keeps its price; PackageUses of its units were paid by packages worth PackageMoney.
create table t_Package (PackageID integer not null primary key, PackageName varchar(40),
  Price double precision, ValidDays integer, SharedUses integer);
create table t_Package_Item (PackageID integer not null, ServiceName varchar(40), Uses integer);
create index ix_Package_Item_Package on t_Package_Item (PackageID);
create table t_Member_Package (HoldID integer not null primary key, MemberID integer not null,
  PackageName varchar(40), SaleTransID integer, UsesBought integer, UsesLeft integer,
  PricePerUse double precision, BeginDateTime timestamp, EndDateTime timestamp);
create index ix_Member_Package_Member on t_Member_Package (MemberID);
create table t_Member_Package_Service (HoldID integer not null, ServiceName varchar(40));
create index ix_Member_Package_Service_Hold on t_Member_Package_Service (HoldID);
create table t_Package_Use (UseID integer not null primary key, HoldID integer not null, MemberID integer,
  OrderID integer, OutID integer, ServiceName varchar(40), Uses integer, PricePerUse double precision,
  UseDateTime timestamp, CashierName varchar(15));
create index ix_Package_Use_Hold on t_Package_Use (HoldID);
create index ix_Package_Use_Time on t_Package_Use (UseDateTime);
alter table t_Service_Out add PackageUses integer;
alter table t_Service_Out add PackageMoney double precision;

-- Payments: the shop's methods, each sale's, recharge's, package sale's and deduction's shares by method,
-- and the tills' shifts. An order without shares was paid before the methods: its non-card part was cash.
create table t_PayMethod (MethodID integer not null primary key, MethodName varchar(20) not null,
  Hidden smallint);
create table t_Payment (PaymentID integer not null primary key, Kind smallint not null, OrderID integer,
  TransID integer, ShiftID integer, MethodID integer not null, Amount double precision, RefNo varchar(40),
  CashierName varchar(20), PaidDateTime timestamp);
create index ix_Payment_Order on t_Payment (OrderID);
create index ix_Payment_Shift on t_Payment (ShiftID);
create table t_Shift (ShiftID integer not null primary key, TillName varchar(60), CashierName varchar(20),
  OpenDateTime timestamp, OpenFloat double precision, CloseDateTime timestamp, ClosedBy varchar(20),
  CountedCash double precision, ExpectedCash double precision, LeftOpen smallint, Report blob sub_type text);
create index ix_Payment_Trans on t_Payment (TransID);
create index ix_Shift_Till on t_Shift (TillName);

-- members: counts the commits of transactions that deleted members, so that a till's copy of the members
-- learns with the same look-up as the count of writes whether a member it holds may be gone.
create sequence g_Member_Deletes;
set term ^ ;
create trigger t_Member_Marks_Deletes for t_Member after delete as
  declare marked integer;
begin
  marked = rdb$set_context('USER_TRANSACTION', 'MEMBERS_DELETED', 1);
end^
create trigger Counts_Member_Deletes on transaction commit as
  declare counted bigint;
begin
  if (rdb$get_context('USER_TRANSACTION', 'MEMBERS_DELETED') is not null) then
    counted = gen_id(g_Member_Deletes, 1);
end^
set term ; ^
