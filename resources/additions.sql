-- Tables, indexes, sequences and columns added after the first release. A new database file gets them all
-- after schema.sql; a database made before gets, when the program opens it, each one it lacks, in this order.
-- Each statement makes one object: create table, create [unique] [descending] index, create sequence, or
-- alter table ... add. Rows a new table starts with are inserted by the code that owns it.

-- The reports' month sums. The list of summed months comes last: while it is missing, nothing reads or
-- writes the sums.
create table t_Sales_MonthSum (MonthStart date not null, LineKind smallint not null,
  WaiterName varchar(20), ItemName varchar(40), DianZhong smallint, JiaBang smallint,
  SumQty double precision, ListMoney double precision, DiscountedMoney double precision);
create index ix_Sales_MonthSum_Month on t_Sales_MonthSum (MonthStart);
create table t_Sales_Month (MonthStart date not null primary key, SummedAt timestamp);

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
