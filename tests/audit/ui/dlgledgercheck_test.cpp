#include "audit/ui/dlgledgercheck.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include "data/anydbfirebird.h"
#include "reports/ui/reportperiodbar.h"
#include "support/shopday.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

class DlgLedgerCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        { TShopDay day(*AnyDB); }
        ASSERT_TRUE(
            AnyDB->DoExecNonQuery(u"update t_Member set Balance = Balance + 10 where MemberID = 3"_s));
        ASSERT_TRUE(AnyDB->CommitTrans());
        FDialog.show();
    }

    // Starts the check and lets the window follow it to its end.
    void CheckToTheEnd() {
        FDialog.btnCheck->click();
        QElapsedTimer waited;
        waited.start();
        while (FDialog.Checking() && waited.elapsed() < 60'000) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_FALSE(FDialog.Checking());
    }

    TTestGlobals FGlobals;
    TDlgLedgerCheck FDialog;
};

// The member changed by hand is listed with the difference, highlighted, and saved as CSV where the owner
// says.
TEST_F(DlgLedgerCheckTest, ListsWhatDoesNotHoldAndSavesItAsCsv) {
    CheckToTheEnd();
    ASSERT_EQ(FDialog.gridFindings->model()->rowCount(), 1);
    EXPECT_EQ(FDialog.gridFindings->currentIndex().row(), 0);
    EXPECT_TRUE(FDialog.lblSummary->text().contains(u"发现 1 处问题"_s))
        << FDialog.lblSummary->text().toStdString();
    const QAbstractItemModel& grid = *FDialog.gridFindings->model();
    EXPECT_EQ(grid.index(0, 1).data().toString(), u"会员卡号 000003 会员3"_s);
    EXPECT_EQ(grid.index(0, 3).data().toString(), u"10.00"_s);

    QTemporaryDir folder;
    const QString file = folder.filePath(u"体检.csv"_s);
    TScopedModalHandler handler([&file](QDialog& ADialog) {
        dynamic_cast<QFileDialog&>(ADialog).selectFile(file);
        return int(QDialog::Accepted);
    });
    FDialog.btnSaveCsv->click();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(csv.contains(u"会员余额与流水不符,会员卡号 000003 会员3"_s)) << csv.toStdString();
    EXPECT_TRUE(csv.contains(u",10.00\r\n"_s)) << csv.toStdString();
}

// A period without sales says so, in the window and in a message, and lists nothing.
TEST_F(DlgLedgerCheckTest, APeriodWithoutSalesIsSaid) {
    FDialog.cbxPeriod->setChecked(true);
    EXPECT_TRUE(FDialog.PeriodBar->isEnabled());
    FDialog.PeriodBar->ShowPeriod({QDate(2026, 1, 1), QDate(2026, 1, 31)});
    TScopedModalHandler handler;
    CheckToTheEnd();
    EXPECT_EQ(FDialog.gridFindings->model()->rowCount(), 0);
    EXPECT_FALSE(FDialog.btnSaveCsv->isEnabled());
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"没有结账的单据"_s));
    EXPECT_TRUE(FDialog.lblSummary->text().startsWith(u"2026-01-01 至 2026-01-31"_s));
}

// While the check runs the window goes on and shows it; closing the window stops the check, and the
// program's connection closes without waiting for a check nobody follows.
TEST_F(DlgLedgerCheckTest, RunsInTheBackgroundAndStopsWhenClosed) {
    FDialog.btnCheck->click();
    EXPECT_TRUE(FDialog.Checking());
    EXPECT_TRUE(FDialog.barProgress->isVisible());
    EXPECT_FALSE(FDialog.btnCheck->isEnabled());
    EXPECT_TRUE(FDialog.btnClose->isEnabled());
    FDialog.btnClose->click();
    EXPECT_FALSE(FDialog.Checking());
    EXPECT_FALSE(FDialog.isVisible());
    AnyDB->CloseConnection();
    ASSERT_TRUE(AnyDB->OpenConnection()) << AnyDB->LastError().toStdString();

    FDialog.show();
    CheckToTheEnd();
    EXPECT_FALSE(FDialog.barProgress->isVisible());
    EXPECT_TRUE(FDialog.btnCheck->isEnabled());
    EXPECT_EQ(FDialog.Result().Findings.size(), 1);
}

}  // namespace
