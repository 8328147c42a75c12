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
