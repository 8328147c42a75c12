// The main window's refresh of the open orders on a busy database: 300 open orders of five lines each
// among 200 000 checked-out orders with their lines. Beside it, the three queries it runs, bare through
// the Firebird interface. The refresh must cost the same whatever the number of checked-out orders.

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QApplication>
#include <QRect>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/globalobjects.h"
#include "app/lvorder_helper.h"
#include "captions/captiontables.h"
#include "captions/langlistviewman_forres.h"
#include "captions/ui/langlistviewui.h"
#include "core/datetime.h"
#include "data/anydbfirebird.h"
#include "data/firebird/databasefile.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "orders/orderlist.h"
#include "ratioreporter.h"
#include "widgets/orvlistview.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {

// Orders 1 to 200 000 are checked out and get a CashDateTime. Orders 200 001 to 200 300 are the
// open ones, and their CashDateTime is left null.
constexpr int ClosedOrders = 200'000;
constexpr int OpenOrders = 300;
constexpr int RowsPerCommit = 20'000;

// Inserts rows through one prepared statement, committing now and then so the transaction stays small.
class TBulkInsert {
public:
    // The statement is prepared once, on the global AnyDB's database and transaction. A
    // TBulkInsert can therefore be built only after AnyDB exists and is connected, which is why
    // FillOrders is called last in TFixture's constructor.
    TBulkInsert(const QString& ASql) : FStatement(*AnyDB->IBDatabase(), *AnyDB->IBTransaction(), ASql) {}
    // Each row is executed straight away. After every RowsPerCommit rows the pending rows are
    // committed and the count starts again from zero.
    void Add(const QVariantList& AValues) {
        FStatement.Execute(*AnyDB->IBTransaction(), AValues);
        if (++FPending == RowsPerCommit) Commit();
    }
    // CommitRetaining keeps the transaction, and so the prepared statement, usable for more rows.
    // All three inserters share AnyDB's one transaction, so a commit by one also commits the rows
    // added through the others. The final call commits the remainder: 200 300 orders leave 300
    // rows pending after the last full batch.
    void Commit() {
        AnyDB->IBTransaction()->CommitRetaining();
        FPending = 0;
    }

private:
    TFbStatement FStatement;
    int FPending = 0;
};

// Checked-out orders get two service lines and one goods line. Open orders get three service lines
// and two goods lines, which is the five lines per open order. The line IDs run on across all
// orders, so each one is unique within its table.
void FillOrders() {
    TBulkInsert orders(u"insert into t_Order(OrderID, CashDateTime, OriginalTotalMoney) values(?, ?, ?)"_s);
    TBulkInsert services(
        u"insert into t_Service_Out(OutID, OrderID, ServiceName, OutQty, OriginalOutPrice, "
        "DiscountedOutPrice, WaiterName, OutDateTime) values(?, ?, ?, ?, ?, ?, ?, ?)"_s);
    TBulkInsert goods(
        u"insert into t_Goods_Out(OutID, OrderID, GoodsName, OutQty, OriginalOutPrice, "
        "DiscountedOutPrice, WaiterName, OutDateTime) values(?, ?, ?, ?, ?, ?, ?, ?)"_s);
    const QVariant when = VarFromDateTime(EncodeDateTime(2026, 6, 1, 10, 30));
    int serviceID = 0;
    int goodsID = 0;
    for (int orderID = 1; orderID <= ClosedOrders + OpenOrders; ++orderID) {
        const bool open = orderID > ClosedOrders;
        // An empty QVariant stores a null CashDateTime, which is the condition the open-order
        // queries select on.
        orders.Add({orderID, open ? QVariant() : when, 88.0});
        const int serviceLines = open ? 3 : 2;
        for (int i = 0; i < serviceLines; ++i)
            services.Add({++serviceID, orderID, u"法式美甲%1"_s.arg(i), 1.0, 30.0, 30.0, u"小李"_s, when});
        const int goodsLines = open ? 2 : 1;
        for (int i = 0; i < goodsLines; ++i)
            goods.Add({++goodsID, orderID, u"护手霜%1"_s.arg(i), 2.0, 12.5, 12.5, u"小王"_s, when});
    }
    // Each inserter commits its remainder; the services, for example, come to 400 900 rows,
    // leaving 900 pending.
    orders.Commit();
    services.Commit();
    goods.Commit();
}

// Folder owns the temporary directory that holds the database file. List is the view that the
// order helper fills. Both are members, so they exist before the constructor body runs.
struct TFixture {
    QTemporaryDir Folder;
    TOrvListView List;

    TFixture() {
        const QString path = Folder.filePath(u"db.dat"_s);
        QString error;
        if (!TDatabaseFile::Create(path, TDatabaseFile::TContent::Delivered, error))
            qFatal("%s", qPrintable(error));
        // AnyDB is used only after this call. Its connection parameters point at the file just
        // created in the temporary folder, and a connection that cannot open stops the program.
        CreateGlobalObjects(QRect(0, 0, 1280, 1000));
        AnyDB->SetConnectionParams(TFirebirdConnectionParams::ForFile(path));
        if (!AnyDB->OpenConnection()) qFatal("%s", qPrintable(AnyDB->LastError()));
        TProcedure::LoadLangFormRes();
        TLangListViewUI::TranslateHeaders(*LangListViewMan, &List, u"MainForm\\\\lvOrder"_s, 6);
        // The helper draws into this fixture's List, whose row count BM_RefreshOpenOrders checks
        // after its loop.
        lvOrder_Helper->SetControl(&List);
        FillOrders();
    }
};

// Made on first use, and taken down in main while the application object still exists.
std::unique_ptr<TFixture> GFixture;

// The fixture is built on its first use, before any benchmark loop starts. Creating the database
// and inserting about 800 000 rows therefore stays out of every measured time, and it is skipped
// entirely when no benchmark here runs.
TFixture& Fixture() {
    if (!GFixture) GFixture = std::make_unique<TFixture>();
    return *GFixture;
}

// Each iteration repeats the window's full refresh: the open orders, their goods lines, their
// service lines, and then the list display.
void BM_RefreshOpenOrders(benchmark::State& AState) {
    Fixture();
    for (auto _ : AState) {
        OrderList->LoadFromDB(*AnyDB);
        OrderList->AssoGoodsOutList(*AnyDB);
        OrderList->AssoServiceOutList(*AnyDB);
        lvOrder_Helper->LoadOrderAndDisplay();
    }
    // The list should hold one top-level row for each of the 300 open orders.
    if (Fixture().List.topLevelItemCount() != OpenOrders) AState.SkipWithError("wrong number of rows");
}
BENCHMARK(BM_RefreshOpenOrders)->Unit(benchmark::kMillisecond);

// The same without filling the list: what the reading into records costs.
void BM_LoadOpenOrders(benchmark::State& AState) {
    Fixture();
    for (auto _ : AState) {
        OrderList->LoadFromDB(*AnyDB);
        OrderList->AssoGoodsOutList(*AnyDB);
        OrderList->AssoServiceOutList(*AnyDB);
    }
}
BENCHMARK(BM_LoadOpenOrders)->Unit(benchmark::kMillisecond);

// Only the filling of the list from orders already read: what the window adds to the reading.
void BM_DisplayOpenOrders(benchmark::State& AState) {
    Fixture();
    // The orders are read once, before the loop, so the loop times only the display of records
    // that are already loaded.
    OrderList->LoadFromDB(*AnyDB);
    OrderList->AssoGoodsOutList(*AnyDB);
    OrderList->AssoServiceOutList(*AnyDB);
    for (auto _ : AState) lvOrder_Helper->LoadOrderAndDisplay();
}
BENCHMARK(BM_DisplayOpenOrders)->Unit(benchmark::kMillisecond);

// The same three statements, prepared once, every row fetched into a buffer and nothing more.
int FetchAll(Firebird::IStatement* AStatement) {
    // The output buffer is sized to the statement's whole output message, and every row is fetched
    // into that same buffer and overwritten. The cursor runs in AnyDB's transaction with no input
    // message, and the function returns the number of rows fetched.
    Firebird::ThrowStatusWrapper status(FbClient::Master()->getStatus());
    Firebird::IMessageMetadata* meta = AStatement->getOutputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    Firebird::IResultSet* cursor =
        AStatement->openCursor(&status, AnyDB->IBTransaction()->Handle(), nullptr, nullptr, meta, 0);
    int rows = 0;
    while (cursor->fetchNext(&status, buffer.data()) == Firebird::IStatus::RESULT_OK) ++rows;
    cursor->close(&status);
    meta->release();
    status.dispose();
    return rows;
}

void BM_RawQueries(benchmark::State& AState) {
    Fixture();
    const char* texts[] = {
        "select * from t_Order where CashDateTime is null order by OrderID ",
        "select l.* from t_Goods_Out l\r\njoin t_Order o on l.OrderID=o.OrderID+0\r\n"
        "where o.CashDateTime is null and l.OutQty>0\r\norder by l.OutID+0",
        "select l.* from t_Service_Out l\r\njoin t_Order o on l.OrderID=o.OrderID+0\r\n"
        "where o.CashDateTime is null\r\norder by l.OutID+0",
    };
    Firebird::ThrowStatusWrapper status(FbClient::Master()->getStatus());
    std::vector<Firebird::IStatement*> statements;
    for (const char* text : texts) {
        // Each text is prepared once, outside the timed loop. A length of 0 means the text ends at
        // its terminating zero, and 3 is the SQL dialect.
        statements.push_back(AnyDB->IBDatabase()->Attachment()->prepare(
            &status, AnyDB->IBTransaction()->Handle(), 0, text, 3, 0));
    }
    int rows = 0;
    for (auto _ : AState) {
        rows = 0;
        for (Firebird::IStatement* statement : statements) rows += FetchAll(statement);
    }
    for (Firebird::IStatement* statement : statements) statement->free(&status);
    status.dispose();
    // Each open order gives one order row, two goods lines with OutQty 2 and three service lines:
    // 300 + 600 + 900 = 1 800, which is 300 × 6 rows.
    if (rows != OpenOrders * 6) AState.SkipWithError("wrong number of rows");
}
BENCHMARK(BM_RawQueries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set before QApplication is created, so the list widget can be
    // built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("refresh of the open orders:", "BM_RefreshOpenOrders", "BM_RawQueries");
    reporter.PrintRatio("reading them into records:", "BM_LoadOpenOrders", "BM_RawQueries");
    benchmark::Shutdown();
    // The fixture, whose list the helper was pointed at, is destroyed before the global objects
    // are freed and while the application object still exists.
    GFixture.reset();
    FreeGlobalObjects();
    return 0;
}
