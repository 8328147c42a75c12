/*
 * Drives the order dialog, its quantity and technician dialogs, and TUIMan's entry point through
 * their widgets against a test database. The fixture seeds a small catalogue, commits it and loads
 * the shared service and goods lists. Each test then clicks buttons and compares labels, grid
 * cells and stored rows. Modal dialogs opened along the way are answered by TScopedModalHandler
 * callbacks, which act on the dialog and return its result. Message boxes are collected in the
 * handler, while hint panels are found among the dialog's children. The helpers read stored rows
 * as text and find grid cells by column caption, so the checks match what the cashier sees.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "app/uiman.h"
#include "core/messagesink.h"
#include "data/anydb.h"
#include "data/anydbfirebird.h"
#include "model/goods.h"
#include "model/service.h"
#include "model/sys.h"
#include "orders/orderlist.h"
#include "orders/ui/dlggoodsout.h"
#include "orders/ui/dlgorder.h"
#include "orders/ui/dlgselectwaiter.h"
#include "orders/ui/dlgserviceout.h"
#include "support/ui/testglobals.h"
#include "widgets/datasettablemodel.h"
#include "widgets/fadeouthintpanel.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// A catalogue of two services, one goods item and two technicians, loaded as the main window would.
class DlgOrderTest : public ::testing::Test {
protected:
    // Two service categories let a test filter the catalogue by type, and the Latin technician
    // name lets case-insensitive lookup be checked.
    void SetUp() override {
        Exec(
            u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('Gel Polish', '美甲', 88)"_s);
        Exec(
            u"insert into t_Service (ServiceName, ServiceType, ServicePrice) values ('手部护理', '护理', 60)"_s);
        Exec(u"insert into t_Goods (GoodsName, GoodsType, OutPrice) values ('Top Coat', '甲油', 30)"_s);
        Exec(u"insert into t_Waiter (WaiterName) values ('张三')"_s);
        Exec(u"insert into t_Waiter (WaiterName) values ('Li Si')"_s);
        Commit();
        // Loaded after the commit so the lists hold the seeded rows.
        ServiceList->LoadFromDB(*AnyDB);
        GoodsList->LoadFromDB(*AnyDB);
    }

    // Static so that handlers and helpers can call it. ASSERT inside a void helper returns from
    // the helper only, and the test goes on.
    static void Exec(const QString& ASQL) {
        ASSERT_TRUE(AnyDB->DoExecNonQuery(ASQL)) << AnyDB->LastError().toStdString();
    }
    static void Commit() { ASSERT_TRUE(AnyDB->CommitTrans()); }
    // An open order 5 with one stored service line, priced 80 then and discounted to 72.
    static void StoreOrder5() {
        Exec(u"insert into t_Order (OrderID) values (5)"_s);
        Exec(
            u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice, "
            u"DiscountedOutPrice) "
            u"values (3, 5, 'Gel Polish', 2, 80, 72)"_s);
        Commit();
    }
    // Each row's values as the program writes them, separated by blanks.
    static QStringList Rows(const QString& ASQL) {
        const auto rows = AnyDB->DoSelect_DataSet(ASQL);
        QStringList result;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QStringList values;
            // Each field's AsString, so an expected row reads like "42 8 1" followed by the
            // cashier name.
            for (const TField* field : rows->Fields()) values << field->AsString();
            result << values.join(u' ');
        }
        return result;
    }
    static int Count(const QString& ATable) {
        return AnyDB->DoSelect_ScalarInt(u"select count(*) from "_s + ATable);
    }
    // The text a grid shows under the column captioned ACaption.
    static QString Cell(QTableView* AGrid, int ARow, const QString& ACaption) {
        // Columns are found by caption, so the checks survive a change of column order. A missing
        // caption returns a text that names it, and that text fails the comparison visibly.
        const auto* model = static_cast<TDataSetTableModel*>(AGrid->model());
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == ACaption)
                return model->data(model->index(ARow, column), Qt::DisplayRole).toString();
        }
        return u"no column "_s + ACaption;
    }

    // The row a grid highlights; -1 when none or more than one.
    static int HighlightedRow(const QTableView* AGrid) {
        const QModelIndexList rows = AGrid->selectionModel()->selectedRows();
        // Several selected rows count as no highlight, so a grid that highlights extra rows fails
        // the check.
        return rows.size() == 1 ? rows[0].row() : -1;
    }

    TTestGlobals globals;
};

// Types AQty into a quantity dialog and closes it with AResult.
TScopedModalHandler::TDialogHandler AnswerQty(const QString& AQty, int AResult = QDialog::Accepted) {
    // The result is returned at once without pressing OK, so the typed text reaches the order
    // dialog without passing the OK button's own checks.
    return [AQty, AResult](QDialog& ADialog) {
        dynamic_cast<TDlgOutQty&>(ADialog).EditOutQty->setText(AQty);
        return AResult;
    };
}

}  // namespace

TEST_F(DlgOrderTest, NewOrderNumbersItsLinesAfterTheStoredOnes) {
    Exec(u"insert into t_Order (OrderID) values (7)"_s);
    Exec(u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty) values (41, 7, '手部护理', 1)"_s);
    Commit();
    TDlgOrder dialog;
    ASSERT_TRUE(dialog.Init(0));
    EXPECT_EQ(dialog.windowTitle(), u"开单"_s);
    ASSERT_TRUE(dialog.DataSetService.Locate(u"ServiceName"_s, u"Gel Polish"_s));
    // One line at quantity 1 and one at half, each priced 88 from the catalogue.
    dialog.btnServiceOut1->click();
    dialog.btnServiceOutHalf->click();
    {
        TScopedModalHandler handler([](QDialog& ADialog) {
            auto& qty = dynamic_cast<TDlgServiceOut&>(ADialog);
            EXPECT_EQ(qty.EditServiceName->text(), u"Gel Polish"_s);
            EXPECT_EQ(qty.EditOutPrice->text(), u"88.00"_s);
            EXPECT_EQ(qty.EditOutQty->text(), u"1"_s);
            qty.EditOutQty->setText(u"3"_s);
            // Typing 3 updates the amount at once: 3 × 88 = 264.00.
            EXPECT_EQ(qty.EditMoney->text(), u"264.00"_s);
            return int(QDialog::Accepted);
        });
        dialog.btnServiceOutQty->click();
    }
    // Sums over the three lines: quantity 1 + 0.5 + 3 = 4.5, money 88 + 44 + 264 = 396.
    EXPECT_EQ(dialog.lblServiceOutSum->text(), u"合计          数量：4.5      金额：396.00"_s);
    // Row 1 is the half line: 0.5 × 88 = 44.00.
    EXPECT_EQ(Cell(dialog.DBGridServiceOut, 1, u"金额"_s), u"44.00"_s);

    dialog.btnSave->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsCheckOut);
    EXPECT_EQ(dialog.OrderID(), 8);
    EXPECT_EQ(
        Rows(
            u"select OutID, OrderID, OutQty, CashierName from t_Service_Out where OrderID=8 order by OutID"_s),
        (QStringList{u"42 8 1 "_s + Sys->CashierName, u"43 8 0.5 "_s + Sys->CashierName,
                     u"44 8 3 "_s + Sys->CashierName}));
    // A null CashDateTime shows that saving left the order open rather than checked out.
    EXPECT_EQ(Rows(u"select OrderID from t_Order where CashDateTime is null and OrderID=8"_s),
              (QStringList{u"8"_s}));
}

TEST_F(DlgOrderTest, RaisedCataloguePriceShowsOnOpeningAndIsStoredWhileTheDiscountedPriceStays) {
    StoreOrder5();
    TDlgOrder dialog;
    dialog.Init(5);
    EXPECT_EQ(dialog.windowTitle(), u"改单，单号000005"_s);
    // The line was stored at 80, but opening shows the catalogue price 88 and the amount 2 × 88 =
    // 176.00.
    EXPECT_EQ(Cell(dialog.DBGridServiceOut, 0, u"价格"_s), u"88"_s);
    EXPECT_EQ(Cell(dialog.DBGridServiceOut, 0, u"金额"_s), u"176.00"_s);
    EXPECT_EQ(dialog.lblServiceOutSum->text(), u"合计          数量：2      金额：176.00"_s);

    dialog.btnSave->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Saving writes the new original price and keeps the stored discounted price of 72.
    EXPECT_EQ(Rows(u"select OriginalOutPrice, DiscountedOutPrice from t_Service_Out"_s),
              (QStringList{u"88 72"_s}));
}

TEST_F(DlgOrderTest, RemovedLinesLeaveNoTrace) {
    StoreOrder5();
    TDlgOrder dialog;
    dialog.Init(5);
    // Both the goods line just added and the stored service line are removed before the save.
    dialog.btnGoodsOut1->click();
    dialog.btnGoodsBack->click();
    dialog.btnServiceBack->click();
    EXPECT_EQ(dialog.lblServiceOutSum->text(), u"合计          数量：0      金额：0.00"_s);
    dialog.btnSave->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Count(u"t_Service_Out"_s), 0);
    EXPECT_EQ(Count(u"t_Goods_Out"_s), 0);
    // The order row stays; only its lines are deleted.
    EXPECT_EQ(Count(u"t_Order"_s), 1);
}

TEST_F(DlgOrderTest, ShowDlgOrderReportsTheSavedOrderOrNothing) {
    const struct {
        QPushButton* TDlgOrder::*Button;
        bool Shown;
        int OrderID;
        bool IsCheckOut;
        int Orders;
    } cases[] = {{&TDlgOrder::btnCancel, false, 0, false, 0}, {&TDlgOrder::btnCheckOut, true, 1, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        // The handler adds a service line and then presses the case's button, returning whatever
        // result that press set.
        TScopedModalHandler handler([&c](QDialog& ADialog) {
            auto& dialog = dynamic_cast<TDlgOrder&>(ADialog);
            dialog.btnServiceOut1->click();
            (dialog.*c.Button)->click();
            return dialog.result();
        });
        int orderID = 0;
        bool isCheckOut = true;
        EXPECT_EQ(TUIMan::Show_DlgOrder(orderID, isCheckOut), c.Shown);
        EXPECT_EQ(orderID, c.OrderID);
        EXPECT_EQ(isCheckOut, c.IsCheckOut);
        // Committed before counting so the counts show only what was really written.
        Commit();
        EXPECT_EQ(Count(u"t_Order"_s), c.Orders);
        EXPECT_EQ(Count(u"t_Service_Out"_s), c.Orders);
    }
}

TEST_F(DlgOrderTest, TechnicianIsChosenOrCleared) {
    TDlgOrder dialog;
    dialog.Init(0);
    const struct {
        QPushButton* Add;
        QPushButton* Change;
        TDataSet& Lines;
    } pages[] = {{dialog.btnServiceOut1, dialog.btnServiceWaiter, dialog.Editor().DataSetServiceOut},
                 {dialog.btnGoodsOut1, dialog.btnGoodsWaiter, dialog.Editor().DataSetGoodsOut}};
    for (const auto& page : pages) {
        page.Add->click();
        {
            TScopedModalHandler handler([](QDialog& ADialog) {
                auto& waiters = dynamic_cast<TDlgSelectWaiter&>(ADialog);
                // A new line has no technician, so the dialog opens with nothing selected.
                EXPECT_EQ(waiters.WaiterName(), QString());
                // Blanks and letter case differ from the stored name, and the line must receive
                // the stored spelling.
                waiters.SetWaiterName(u" li si "_s);
                return int(QDialog::Accepted);
            });
            page.Change->click();
        }
        EXPECT_EQ(page.Lines.FieldByName(u"WaiterName"_s)->AsString(), u"Li Si"_s);
        TScopedModalHandler handler([](QDialog& ADialog) {
            auto& waiters = dynamic_cast<TDlgSelectWaiter&>(ADialog);
            EXPECT_EQ(waiters.WaiterName(), u"Li Si"_s);
            // Accepting with nothing selected must clear the technician rather than keep the
            // earlier one.
            waiters.lvWaiter->clearSelection();
            return int(QDialog::Accepted);
        });
        page.Change->click();
        EXPECT_EQ(page.Lines.FieldByName(u"WaiterName"_s)->AsString(), QString());
    }
}

TEST_F(DlgOrderTest, QuantityDialogsAddOnlyAQuantityAboveZero) {
    const struct {
        QString Typed;
        int Result;
    } refused[] = {{u"0"_s, QDialog::Accepted}, {u"abc"_s, QDialog::Accepted}, {u"3"_s, QDialog::Rejected}};
    TDlgOrder dialog;
    dialog.Init(0);
    for (const auto& r : refused) {
        TScopedModalHandler handler(AnswerQty(r.Typed, r.Result));
        dialog.btnServiceOutQty->click();
        EXPECT_EQ(dialog.Editor().DataSetServiceOut.RecordCount(), 0) << r.Typed.toStdString();
    }
}

// Typed key by key, as a cashier does: "0" on its way to "0.5" is left alone.
TEST_F(DlgOrderTest, GoodsQuantityIsAddedAsTyped) {
    TDlgOrder dialog;
    dialog.Init(0);
    TScopedModalHandler handler([](QDialog& ADialog) {
        auto& goods = dynamic_cast<TDlgGoodsOut&>(ADialog);
        goods.EditOutQty->clear();
        QTest::keyClicks(goods.EditOutQty, u"0.5"_s);
        // The amount follows the final text: 0.5 × 30 = 15.00.
        EXPECT_EQ(goods.EditMoney->text(), u"15.00"_s);
        goods.btnOK->click();
        return goods.result();
    });
    dialog.btnGoodsOutQty->click();
    TDataSet& lines = dialog.Editor().DataSetGoodsOut;
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.FieldByName(u"OutQty"_s)->AsFloat(), 0.5);
}

TEST_F(DlgOrderTest, QuantityDialogsRefuseFiguresThatAreNoSensibleQuantity) {
    TDlgOrder dialog;
    dialog.Init(0);
    const struct {
        QPushButton* Button;
        QString Box;
        TDataSet& Lines;
    } pages[] = {{dialog.btnServiceOutQty, u"“数量”"_s, dialog.Editor().DataSetServiceOut},
                 {dialog.btnGoodsOutQty, u"“销售数量”"_s, dialog.Editor().DataSetGoodsOut}};
    for (const auto& page : pages) {
        // Values that are no number, too large, empty, not above zero or 0.333 must each be
        // refused.
        for (const QString& typed : {u"nan"_s, u"inf"_s, u"1e308"_s, u"1e44"_s, u"1000000000"_s, u"10000"_s,
                                     QString(), u"0"_s, u"-2"_s, u"0.333"_s}) {
            SCOPED_TRACE((page.Box + typed).toStdString());
            TScopedModalHandler handler([&typed](QDialog& ADialog) {
                auto& qty = dynamic_cast<TDlgOutQty&>(ADialog);
                qty.EditOutQty->setText(typed);
                qty.btnOK->click();
                return qty.result();
            });
            page.Button->click();
            // One message per try, beginning with the quoted caption of the box the cashier has to
            // correct.
            ASSERT_EQ(handler.Messages.size(), 1);
            EXPECT_TRUE(handler.Messages[0].Text.startsWith(page.Box))
                << handler.Messages[0].Text.toStdString();
            EXPECT_TRUE(page.Lines.IsEmpty());
        }
    }
}

TEST_F(DlgOrderTest, ButtonsThatNeedALineGiveAHintOnAnEmptyList) {
    const struct {
        QPushButton* TDlgOrder::*Button;
        QString Hint;
    } cases[] = {{&TDlgOrder::btnServiceBack, u"一项服务也没有！"_s},
                 {&TDlgOrder::btnServiceWaiter, u"一项服务也没有！"_s},
                 {&TDlgOrder::btnGoodsBack, u"一条商品销售记录也没有！"_s},
                 {&TDlgOrder::btnGoodsWaiter, u"一个商品销售记录也没有！"_s}};
    for (const auto& c : cases) {
        // A fresh dialog for each case, so exactly one hint panel can exist when they are counted.
        TDlgOrder dialog;
        dialog.Init(0);
        // A handler with no callback records any dialog the button opens, and none may open.
        TScopedModalHandler handler;
        (dialog.*c.Button)->click();
        EXPECT_TRUE(handler.Dialogs.isEmpty());
        const auto hints = dialog.findChildren<TFadeOutHintPanel*>();
        ASSERT_EQ(hints.size(), 1) << c.Hint.toStdString();
        EXPECT_EQ(hints[0]->Caption(), c.Hint);
    }
}

// The database refuses the goods line: the cashier sees why, the dialog stays open with its lines, nothing
// of the attempt is stored by a later commit, and saving again without that line succeeds.
// A dialog whose data cannot be read must not go on with missing fields, where saving would crash.
TEST_F(DlgOrderTest, ADialogWhoseDataFailedToOpenSaysSoAndIsNotShown) {
    AnyDB->CloseConnection();  // the engine has gone away
    TScopedModalHandler handler;
    int orderID = 0;
    bool isCheckOut = true;
    // The entry point must report failure, open no dialog and show a single error message about
    // the lost connection.
    EXPECT_FALSE(TUIMan::Show_DlgOrder(orderID, isCheckOut));
    EXPECT_TRUE(handler.Dialogs.isEmpty());
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"与数据库的连接已断开"_s))
        << handler.Messages[0].Text.toStdString();
}

TEST_F(DlgOrderTest, FailedSaveShowsTheReasonAndKeepsTheDialogOpen) {
    TDlgOrder dialog;
    dialog.Init(0);
    dialog.btnServiceOut1->click();
    const QString cashier = Sys->CashierName;
    // The cashier name exceeds its column only while the goods line is added, so that line alone
    // carries the value the database refuses on save.
    Sys->CashierName = QString(11, u'长');
    dialog.btnGoodsOut1->click();
    Sys->CashierName = cashier;

    TScopedModalHandler handler;
    dialog.btnSave->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_FALSE(handler.Messages[0].Text.isEmpty());
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    // A commit after the failure would store anything the attempt left pending, and none of it may
    // show.
    Commit();
    EXPECT_EQ(Count(u"t_Order"_s), 0);
    EXPECT_EQ(Count(u"t_Service_Out"_s), 0);
    EXPECT_EQ(dialog.Editor().DataSetServiceOut.RecordCount(), 1);

    // Removes the refused goods line; the new save takes keys 1 and 1 because the failed attempt
    // stored nothing.
    dialog.btnGoodsBack->click();
    dialog.btnSave->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Rows(u"select OutID, OrderID from t_Service_Out"_s), (QStringList{u"1 1"_s}));
}

TEST_F(DlgOrderTest, SelectWaiterFindsTheNameWithoutBlanksInAnyCase) {
    const struct {
        QString Name;
        QString Selected;
    } cases[] = {
        {u"张三"_s, u"张三"_s}, {u" li SI "_s, u"Li Si"_s}, {u"王五"_s, QString()}, {QString(), QString()}};
    TDlgSelectWaiter dialog;
    ASSERT_EQ(dialog.lvWaiter->topLevelItemCount(), 2);
    for (const auto& c : cases) {
        // Selecting a known name first makes each case show that an unknown or empty name clears
        // the earlier selection instead of keeping it.
        dialog.SetWaiterName(u"张三"_s);
        dialog.SetWaiterName(c.Name);
        EXPECT_EQ(dialog.WaiterName(), c.Selected) << c.Name.toStdString();
    }
}

TEST_F(DlgOrderTest, ChangingAnOrderShowsTheAmountOfEveryLine) {
    Exec(u"insert into t_Order (OrderID) values (5)"_s);
    Exec(
        u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice) "
        u"values (3, 5, 'Gel Polish', 2, 88)"_s);
    Exec(
        u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice) "
        u"values (4, 5, '手部护理', 0.5, 60)"_s);
    Exec(
        u"insert into t_Goods_Out (OutID, OrderID, GoodsName, OutQty, OriginalOutPrice) "
        u"values (1, 5, 'Top Coat', 3, 30)"_s);
    Commit();
    TDlgOrder dialog;
    dialog.Init(5);
    // Amounts are quantity × stored price: 2 × 88 = 176.00, 0.5 × 60 = 30.00 and 3 × 30 = 90.00.
    EXPECT_EQ(Cell(dialog.DBGridServiceOut, 0, u"金额"_s), u"176.00"_s);
    EXPECT_EQ(Cell(dialog.DBGridServiceOut, 1, u"金额"_s), u"30.00"_s);
    EXPECT_EQ(Cell(dialog.DBGridGoodsOut, 0, u"金额"_s), u"90.00"_s);
}

// The buttons act on the current rows, so the cashier must see them highlighted: on opening, after
// choosing a category and after every change of the lines.
TEST_F(DlgOrderTest, EveryGridHighlightsTheRowItsButtonsActOn) {
    StoreOrder5();
    TDlgOrder dialog;
    dialog.Init(5);
    const struct {
        const char* Name;
        QTableView* Grid;
        TDataSet& Rows;
    } grids[] = {{"services", dialog.DBGridService, dialog.DataSetService},
                 {"service lines", dialog.DBGridServiceOut, dialog.Editor().DataSetServiceOut},
                 {"goods", dialog.DBGridGoods, dialog.DataSetGoods},
                 {"goods lines", dialog.DBGridGoodsOut, dialog.Editor().DataSetGoodsOut}};
    // A goods line is added first, so every grid, the goods lines included, has a current row.
    dialog.btnGoodsOut1->click();
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.Name);
        // Each grid must highlight its dataset's current record, and that record must exist.
        EXPECT_EQ(HighlightedRow(grid.Grid), grid.Rows.RecNo());
        EXPECT_GE(grid.Rows.RecNo(), 0);
    }

    // Choosing the category narrows the service catalogue to its single service, which must then
    // be highlighted as row 0.
    const auto care = dialog.tvServiceType->findItems(u"护理"_s, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(care.size(), 1);
    dialog.tvServiceType->setCurrentItem(care[0]);
    ASSERT_EQ(dialog.DataSetService.RecordCount(), 1);
    EXPECT_EQ(HighlightedRow(dialog.DBGridService), 0);
    dialog.btnServiceOut1->click();
    // The new line follows the stored one, so it is row 1 and must be the highlighted row.
    EXPECT_EQ(HighlightedRow(dialog.DBGridServiceOut), 1);
    EXPECT_EQ(dialog.Editor().DataSetServiceOut.FieldByName(u"ServiceName"_s)->AsString(), u"手部护理"_s);
    dialog.btnServiceBack->click();
    // After the removal the highlight must follow whichever record became current.
    EXPECT_EQ(HighlightedRow(dialog.DBGridServiceOut), dialog.Editor().DataSetServiceOut.RecNo());
}

// Enter in a catalogue picks its item, as a double click does; it must not reach "结 账", and neither
// "结 账" nor "保 存" writes a new order that has no line.
TEST_F(DlgOrderTest, EnterInACataloguePicksTheItemAndAnEmptyNewOrderIsNotSaved) {
    // On an empty new order each button must leave the dialog unaccepted and show one hint.
    for (QPushButton* TDlgOrder::*button : {&TDlgOrder::btnSave, &TDlgOrder::btnCheckOut}) {
        TDlgOrder dialog;
        dialog.Init(0);
        (dialog.*button)->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        const auto hints = dialog.findChildren<TFadeOutHintPanel*>();
        ASSERT_EQ(hints.size(), 1);
        EXPECT_EQ(hints[0]->Caption(), u"一项服务或商品也没有，请先点单！"_s);
    }
    Commit();
    EXPECT_EQ(Count(u"t_Order"_s), 0);

    TDlgOrder dialog;
    dialog.Init(0);
    // Shown so that setFocus takes effect on the grids; a hidden widget cannot take focus.
    dialog.show();
    for (QTableView* grid : {dialog.DBGridService, dialog.DBGridGoods}) {
        // Each grid's page is made current first so that the grid is visible when it receives the
        // key.
        dialog.PageControl->setCurrentWidget(grid->parentWidget());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    }
    // Still visible, and each catalogue's Enter added exactly one line.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Editor().DataSetServiceOut.RecordCount(), 1);
    EXPECT_EQ(dialog.Editor().DataSetGoodsOut.RecordCount(), 1);
    Commit();
    // Lines added by Enter stay in the dialog, and nothing is written until a save.
    EXPECT_EQ(Count(u"t_Order"_s), 0);
}
