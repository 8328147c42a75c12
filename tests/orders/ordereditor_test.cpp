/*
 * Checks TOrderEditor against a test database seeded with one service and one goods item. The
 * tests cover how a save picks order and line keys, what a failed or refused save leaves behind,
 * which quantities a line accepts, how temporary line keys come from the clock, and how a save is
 * refused when another session changed the order in the meantime. The fixture commits the
 * catalogue rows, loads them into the editor's lists and keeps a dataset of each table to add
 * lines from. Tests seed and inspect rows through the same connection, and they commit before
 * counting so that only what a save really stored is seen.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/clock.h"
#include "model/goods.h"
#include "model/service.h"
#include "orders/ordereditor.h"
#include "support/firebirdserver.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

const QString Cashier = u"收银员001"_s;

class OrderEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Exec(u"insert into t_Service (ServiceName, ServicePrice) values ('Gel Polish', 88)"_s);
        Exec(u"insert into t_Goods (GoodsName, OutPrice) values ('Top Coat', 30)"_s);
        // Committed first, so the catalogue rows stay stored whatever a test's saves do later.
        ASSERT_TRUE(DB().CommitTrans());
        Services.LoadFromDB(FDatabase.DB());
        Goods.LoadFromDB(FDatabase.DB());
        ServiceRows = DB().DoSelect_DataSet(u"select * from t_Service"_s);
        GoodsRows = DB().DoSelect_DataSet(u"select * from t_Goods"_s);
    }

    TAnyDBFirebird& DB() { return FDatabase.DB(); }
    void Exec(const QString& ASQL) {
        ASSERT_TRUE(DB().DoExecNonQuery(ASQL))
            << ASQL.toStdString() << ": " << DB().LastError().toStdString();
    }
    // Each line reads as OutID/OrderID in OutID order, so one list comparison checks both keys of
    // every line.
    QStringList Keys(const QString& ATable) {
        return DB().DoSelect_StringList(u"select OutID || '/' || OrderID from "_s + ATable +
                                        u" order by OutID"_s);
    }

    TTestDatabase FDatabase;
    TServiceList Services;
    TGoodsList Goods;
    std::unique_ptr<TDataSet> ServiceRows;
    std::unique_ptr<TDataSet> GoodsRows;
};

}  // namespace

// An order half written by a failed attempt must not be stored by whatever commits next, and the next
// attempt must not reuse keys that were free only at the time of the failed one.
TEST_F(OrderEditorTest, FailedSaveLeavesNothingBehindAndTheRetryTakesFreshKeys) {
    TOrderEditor editor(DB());
    ASSERT_TRUE(editor.Open(0, Services, Goods));
    ASSERT_TRUE(editor.AddServiceLine(*ServiceRows, 1, Cashier, 0));
    // Longer than the column: the goods line, written last, is refused.
    ASSERT_TRUE(editor.AddGoodsLine(*GoodsRows, 2, QString(11, u'长'), 0));

    EXPECT_FALSE(editor.Save());
    EXPECT_FALSE(editor.SaveError().isEmpty());
    // Committing right after the failed save would store anything the attempt left pending, so
    // empty tables here show that nothing of it remained.
    ASSERT_TRUE(DB().CommitTrans());
    EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Order"_s), 0);
    EXPECT_TRUE(Keys(u"t_Service_Out"_s).isEmpty());

    // Meanwhile another order takes the keys the failed attempt had chosen.
    Exec(u"insert into t_Order (OrderID) values (1)"_s);
    Exec(u"insert into t_Service_Out (OutID, OrderID) values (1, 1)"_s);
    ASSERT_TRUE(DB().CommitTrans());

    // Drops the refused goods line, so the retry writes only lines the database accepts.
    ASSERT_TRUE(TOrderEditor::RemoveLine(editor.DataSetGoodsOut));
    ASSERT_TRUE(editor.AddGoodsLine(*GoodsRows, 2, Cashier, 0));
    ASSERT_TRUE(editor.Save()) << editor.SaveError().toStdString();
    EXPECT_EQ(editor.OrderID(), 2);
    EXPECT_EQ(Keys(u"t_Service_Out"_s), (QStringList{u"1/1"_s, u"2/2"_s}));
    EXPECT_EQ(Keys(u"t_Goods_Out"_s), (QStringList{u"1/2"_s}));
    EXPECT_FALSE(editor.DataSetServiceOut.UpdatesPending());

    // Saved once, the order is changed from then on, not added again.
    editor.DataSetServiceOut.First();
    TOrderEditor::SetWaiterName(editor.DataSetServiceOut, u"张三"_s);
    ASSERT_TRUE(editor.Save()) << editor.SaveError().toStdString();
    // Still two orders: the second save updated order 2 instead of inserting a third.
    EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Order"_s), 2);
    EXPECT_EQ(DB().DoSelect_ScalarStr(u"select WaiterName from t_Service_Out where OutID=2"_s), u"张三"_s);
}

// Keys past the largest integer would wrap to negative numbers: the save is refused and writes nothing.
TEST_F(OrderEditorTest, UsedUpKeysRefuseTheSave) {
    // Worked cases: with OrderID 2147483647 taken, the next order key would pass the largest int.
    // With OutID 2147483646 taken, the two lines need 2147483647 and 2147483648, so the second one
    // overflows.
    const struct {
        const char* Name;
        QString TakenKeySql;
        QString TableInMessage;
    } cases[] = {
        {"orders", u"insert into t_Order (OrderID) values (2147483647)"_s, u"t_Order"_s},
        {"service lines", u"insert into t_Service_Out (OutID, OrderID) values (2147483646, 0)"_s,
         u"t_Service_Out"_s},
    };
    for (const auto& c : cases) {
        Exec(c.TakenKeySql);
        ASSERT_TRUE(DB().CommitTrans());
        TOrderEditor editor(DB());
        ASSERT_TRUE(editor.Open(0, Services, Goods));
        // Two lines, so the service-line case reaches the key one past the largest.
        ASSERT_TRUE(editor.AddServiceLine(*ServiceRows, 1, Cashier, 0));
        ASSERT_TRUE(editor.AddServiceLine(*ServiceRows, 1, Cashier, 0));
        EXPECT_FALSE(editor.Save()) << c.Name;
        EXPECT_TRUE(editor.SaveError().contains(c.TableInMessage)) << editor.SaveError().toStdString();
        // Only the seeded row may have a positive OutID (1 in the service-line case, 0 in the
        // order case), so no line of the refused save was written.
        EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Service_Out where OutID>0"_s),
                  c.TableInMessage == u"t_Service_Out"_s ? 1 : 0)
            << c.Name;
        // No order row with a non-positive ID shows that no wrapped order key was stored either.
        EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Order where OrderID<=0"_s), 0) << c.Name;
        // Clears the seeded high keys so the next case starts from tables without them.
        DB().DoExecNonQuery(u"delete from t_Order where OrderID>0"_s);
        DB().DoExecNonQuery(u"delete from t_Service_Out where OutID>0"_s);
        ASSERT_TRUE(DB().CommitTrans());
    }
}

TEST(OrderEditor, TemporaryKeysStayNegativeWhateverTheTickCount) {
    const struct {
        quint32 Ticks;
        int OutID;
    } cases[] = {{5, -5}, {0x7FFFFFFF, -0x7FFFFFFF}, {0x80000005, -5}, {0, -1}, {0x80000000, -1}};
    TManualClock clock;
    // The scoped clock lets the test set the tick count that TemporaryOutID reads for each case.
    TScopedClock scoped(clock);
    for (const auto& c : cases) {
        clock.Ticks = c.Ticks;
        EXPECT_EQ(TOrderEditor::TemporaryOutID(), c.OutID) << c.Ticks;
    }
}

// Whatever a window passes on, no line may carry a quantity that is no sensible figure.
TEST_F(OrderEditorTest, LinesTakeOnlyQuantitiesAboveZeroUpToTheLimit) {
    // 10000 is already refused while MaxOutQty is accepted, so the limit lies below 10000. NaN and
    // infinity must fail the range check as well.
    const struct {
        double Qty;
        bool Added;
    } cases[] = {{0.5, true},
                 {TOrderEditor::MaxOutQty, true},
                 {0, false},
                 {-1, false},
                 {10000, false},
                 {1e44, false},
                 {std::numeric_limits<double>::quiet_NaN(), false},
                 {std::numeric_limits<double>::infinity(), false}};
    TOrderEditor editor(DB());
    ASSERT_TRUE(editor.Open(0, Services, Goods));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Qty);
        // Counts are taken before each try, so an accepted quantity must add exactly one line to
        // each list and a refused one must add none.
        const int services = editor.DataSetServiceOut.RecordCount();
        const int goods = editor.DataSetGoodsOut.RecordCount();
        EXPECT_EQ(editor.AddServiceLine(*ServiceRows, c.Qty, Cashier, 0), c.Added);
        EXPECT_EQ(editor.AddGoodsLine(*GoodsRows, c.Qty, Cashier, 0), c.Added);
        EXPECT_EQ(editor.DataSetServiceOut.RecordCount(), services + int(c.Added));
        EXPECT_EQ(editor.DataSetGoodsOut.RecordCount(), goods + int(c.Added));
    }
}

// Two desks hold order 1 open; the other desk saves first. Whatever it changed stays as it left it, and
// this desk's save is refused with the reason while its lines stay in the dialog for another look.
TEST_F(OrderEditorTest, ASaveAfterAnotherDeskChangedTheOrderIsRefusedAndOverwritesNothing) {
    // The stored open order with one service line that every case starts from and is restored to
    // afterwards.
    Exec(u"insert into t_Order (OrderID) values (1)"_s);
    Exec(
        u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice, WaiterName) "
        "values (1, 1, 'Gel Polish', 1, 88, '李四')"_s);
    ASSERT_TRUE(DB().CommitTrans());
    const struct {
        const char* Case;
        QString Elsewhere;
        QString Kept;  // a query whose answer shows the other desk's change still stands
        QString KeptValue;
    } cases[] = {
        {"checked out at the other desk",
         u"update t_Order set CashDateTime='2026-12-13 10:00:00', PayByCash1=88 where OrderID=1"_s,
         u"select PayByCash1 from t_Order where CashDateTime is not null"_s, u"88"_s},
        {"the line given to another technician",
         u"update t_Service_Out set WaiterName='王五' where OutID=1"_s,
         u"select WaiterName from t_Service_Out where OutID=1"_s, u"王五"_s},
        {"the line taken off", u"delete from t_Service_Out where OutID=1"_s,
         u"select count(*) from t_Service_Out"_s, u"0"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TOrderEditor editor(DB());
        ASSERT_TRUE(editor.Open(1, Services, Goods));
        {
            // A second session on the same database file, as another desk would hold it; the block
            // ends it once its change is committed.
            TTillSession otherDesk(FDatabase.Path());
            ASSERT_TRUE(otherDesk.Connected());
            ASSERT_TRUE(otherDesk.DB().DoExecNonQuery(c.Elsewhere) && otherDesk.DB().CommitTrans());
        }
        editor.DataSetServiceOut.First();
        // This desk changes the stored line and adds a new one, so the refused save has both an
        // update and an insert to hold back.
        TOrderEditor::SetWaiterName(editor.DataSetServiceOut, u"张三"_s);
        ASSERT_TRUE(editor.AddGoodsLine(*GoodsRows, 1, Cashier, 0));

        EXPECT_FALSE(editor.Save());
        EXPECT_EQ(editor.SaveError(), u"这张单子刚被另一台电脑修改过，请刷新后再试。"_s);
        // The case's query must still give the other session's value, so none of this desk's
        // changes overwrote it.
        EXPECT_EQ(DB().DoSelect_Scalar(c.Kept).toString(), c.KeptValue);
        EXPECT_EQ(DB().DoSelect_ScalarInt(u"select count(*) from t_Goods_Out"_s), 0) << "nothing half-saved";
        EXPECT_EQ(editor.DataSetGoodsOut.RecordCount(), 1) << "the cashier's lines stay in the dialog";
        ASSERT_TRUE(DB().CommitTrans());

        // Restores the seeded order and line so the next case begins from the same state.
        Exec(u"update t_Order set CashDateTime=null, PayByCash1=null where OrderID=1"_s);
        DB().DoExecNonQuery(u"delete from t_Service_Out where OutID=1"_s);  // gone already in the last case
        Exec(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice, WaiterName) "
            "values (1, 1, 'Gel Polish', 1, 88, '李四')"_s);
        ASSERT_TRUE(DB().CommitTrans());
    }
}
