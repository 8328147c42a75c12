/*
 * Tests the program's start-up: the folder checks and Chinese stock buttons of TProgramEntry, then
 * TMainForm::FormCreate. FormCreate shows the login first and opens the database behind it,
 * failing on a missing or foreign database or a cancelled login. Later tests check the window's
 * title, remembered placement, layout and captions, and that settings saved in the settings window
 * take effect at once. Each test gets a fresh program folder and a TScopedModalHandler that
 * answers dialogs and records their names and messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include "app/globalobjects.h"
#include "app/mainform.h"
#include "app/programentry.h"
#include "core/messagesink.h"
#include "core/righttimer.h"
#include "data/anydbfirebird.h"
#include "data/firebird/fbdatabase.h"
#include "model/const.h"
#include "model/sys.h"
#include "platform/registrystore.h"
#include "platform/ui/workarea.h"
#include "settings/ui/dlginputbosspwd.h"
#include "settings/ui/dlginputnewpassword.h"
#include "settings/ui/dlglogin.h"
#include "settings/ui/formsetting.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

// The expected refusal of D:\contemporary shows that a folder merely containing temp in its name
// is refused like a Temp folder. The lower-case c: case shows the drive check ignores letter case,
// and a non-Windows path is accepted.
TEST(ProgramEntry, RefusesTemporaryFoldersAndDriveC) {
    const struct {
        const char16_t* Folder;
        const char16_t* Exe;
        const char16_t* Message;
    } cases[] = {
        {u"D:\\Temp\\salon", u"D:\\Temp\\salon\\salon.exe", u"请将软件完全解压缩到一个文件夹中再运行！"},
        {u"D:\\contemporary", u"D:\\contemporary\\salon.exe", u"请将软件完全解压缩到一个文件夹中再运行！"},
        {u"C:\\salon", u"C:\\salon\\salon.exe", u"软件不能安装在C盘，请将软件安装到D盘、E盘。"},
        {u"c:\\salon", u"c:\\salon\\salon.exe", u"软件不能安装在C盘，请将软件安装到D盘、E盘。"},
        {u"D:\\salon", u"D:\\salon\\salon.exe", nullptr},
        {u"/opt/salon", u"/opt/salon/salon", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh handler per case, so each case's messages are counted on their own.
        TScopedModalHandler handler;
        const bool accepted =
            TProgramEntry::FolderIsAccepted(QString::fromUtf16(c.Folder), QString::fromUtf16(c.Exe));
        EXPECT_EQ(accepted, c.Message == nullptr) << QString::fromUtf16(c.Exe).toStdString();
        if (c.Message) {
            ASSERT_EQ(handler.Messages.size(), 1);
            EXPECT_EQ(handler.Messages[0].Text, QString::fromUtf16(c.Message));
            EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
        } else {
            EXPECT_TRUE(handler.Messages.isEmpty());
        }
    }
}

TEST(ProgramEntry, StockButtonsSpeakChinese) {
    // Installs Qt's own translations into the running application; the loop after the checks takes
    // them out again.
    ASSERT_TRUE(TProgramEntry::InstallQtTranslations(*qApp));
    const QMessageBox box(QMessageBox::Question, QString(), QString(),
                          QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    const struct {
        QMessageBox::StandardButton Button;
        const char16_t* Text;
    } cases[] = {
        {QMessageBox::Ok, u"确定"},
        {QMessageBox::Cancel, u"取消"},
        {QMessageBox::Yes, u"是(&Y)"},
        {QMessageBox::No, u"否(&N)"},
    };
    for (const auto& c : cases) EXPECT_EQ(box.button(c.Button)->text(), QString::fromUtf16(c.Text));
    // The other tests read Qt's texts as Qt writes them.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The login window comes up first and the database is opened behind it: a database that does not open
// closes the login unanswered.
TEST(MainFormTest, MissingDatabaseEndsTheLoginWithTheMessageAndNoWindow) {
    TTestProgramFolder folder(false);
    TScopedModalHandler handler(LogInAs());
    {
        TMainForm form;
        // FormCreate fails and the window is neither shown nor has its toolbar visible.
        EXPECT_FALSE(form.FormCreate());
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.pnlToolbar->isVisibleTo(&form));
    }
    // Only the login dialog was shown; the failure came as a message, not a window.
    EXPECT_EQ(handler.Dialogs, QStringList{u"DlgLogin"_s});
    ASSERT_EQ(handler.Messages.size(), 1);
    const QStringList text = handler.Messages[0].Text.split(u'\n');
    EXPECT_EQ(text.first(), u"连接数据库失败，请重新启动计算机之后再尝试打开本软件！"_s);
    // The message carries the database's own error text after the first line, which names db.dat.
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"db.dat"_s)) << "the database's own reason names the file";
    EXPECT_EQ(handler.Messages[0].Caption, u"数据库连接失败"_s);
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    // A failed start leaves both globals null.
    EXPECT_EQ(Sys, nullptr);
    EXPECT_EQ(AnyDB, nullptr);
}

TEST(MainFormTest, DatabaseOfAnotherProgramEndsTheLogin) {
    TTestProgramFolder folder(false);
    const QString path = QDir(folder.Path()).filePath(u"db.dat"_s);
    {
        // A sound Firebird file without any of the program's tables.
        TFbDatabase database;
        database.DatabaseName = path;
        database.Params = {u"user_name=sysdba"_s};
        // The file is created at db.dat, so it is the database the login will open.
        database.CreateDatabase(8192);
        database.Close();
    }
    TScopedModalHandler handler(LogInAs());
    TMainForm form;
    EXPECT_FALSE(form.FormCreate());
    EXPECT_FALSE(form.pnlToolbar->isVisibleTo(&form));
    EXPECT_EQ(handler.Dialogs, QStringList{u"DlgLogin"_s});
    // The login was not completed, so no cashier name was taken.
    EXPECT_TRUE(Sys->CashierName.isEmpty());
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_TRUE(handler.Messages[0].Text.startsWith(u"数据库文件不是本软件的数据库"_s));
    EXPECT_TRUE(handler.Messages[0].Text.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
}

TEST(MainFormTest, CancelledLoginEndsTheStartUp) {
    TTestProgramFolder folder;
    // No callback is given, so the login dialog is not accepted and start-up ends.
    TScopedModalHandler handler;
    TMainForm form;
    EXPECT_FALSE(form.FormCreate());
    EXPECT_EQ(handler.Dialogs, QStringList{u"DlgLogin"_s});
}

TEST(MainFormTest, StartsOnTheDatabaseAndRemembersItsPlace) {
    TTestProgramFolder folder;
    TScopedModalHandler handler(LogInAs(1));
    {
        TMainForm form;
        ASSERT_TRUE(form.FormCreate());
        EXPECT_EQ(form.windowTitle(), Const->SoftwareName + u" V1.60"_s);
        EXPECT_TRUE(AnyDB->IsConnected());
        EXPECT_EQ(Sys->CashierName, u"收银员002"_s);
        EXPECT_EQ(Sys->BossPwd, u"8888"_s);  // settings loaded after the login
        ASSERT_GT(form.tvMenu->topLevelItemCount(), 0);
        EXPECT_EQ(form.tvMenu->topLevelItem(0)->text(0), u"软件设置"_s);
        // No stored place yet: 95 % of the work area, centred.
        EXPECT_EQ(form.geometry(), QRect(32, 25, 1216, 950));
        // The centred place implies a 1280×1000 work area: 1216 = 0.95 × 1280 and (1280 − 1216) /
        // 2 = 32; 950 = 0.95 × 1000 and (1000 − 950) / 2 = 25.
        form.show();
        // The place set here is stored when this form is destroyed at the end of the block, so the
        // next form starts there.
        form.setGeometry(100, 120, 900, 700);
    }
    TMainForm again;
    // A new form reads the stored place instead of centring.
    ASSERT_TRUE(again.FormCreate());
    EXPECT_EQ(again.geometry(), QRect(100, 120, 900, 700));
}

TEST(MainFormTest, LayoutAndCaptions) {
    TTestProgramFolder folder;
    TScopedModalHandler login(LogInAs());
    TMainForm form;
    ASSERT_TRUE(form.FormCreate());
    EXPECT_EQ(form.minimumSize(), QSize(700, 550));
    EXPECT_EQ(form.layoutTop->height(), 76);
    EXPECT_EQ(form.pnlToolbar->height(), 53);
    EXPECT_EQ(form.layoutLeft->minimumWidth(), 100);
    QStringList captions;
    for (QPushButton* button : form.pnlToolbar->findChildren<QPushButton*>()) captions << button->text();
    EXPECT_EQ(captions, (QStringList{u"开 单"_s, u"修 改"_s, u"结 账"_s, u"刷 新"_s, u"预 约"_s,
                                     u"官方网站"_s, u"软件教程"_s, u"软件升级"_s}));
    form.resize(1000, 700);
    form.show();
    // With the window 1000 wide, the navigation pane takes 189.
    EXPECT_EQ(form.splitter->sizes().value(0), 189);
    // The last toolbar button ends 7 pixels inside the toolbar's right edge.
    EXPECT_EQ(form.btnUpdate->geometry().right(), form.pnlToolbar->width() - 7);
}

TEST(MainFormTest, WhatTheSettingsWindowSavedIsInForceWhenItCloses) {
    TTestProgramFolder folder;
    TMainForm form;
    {
        // Scoped to FormCreate, so it answers only the login.
        TScopedModalHandler login(LogInAs(0));
        ASSERT_TRUE(form.FormCreate());
    }
    form.show();
    ASSERT_TRUE(AnyDB->DoExecNonQuery(
        u"update t_Sys set Allow_Deduct_Goods_Money=1, Backup_Interval_Minutes=30 where SysID>0"_s));
    ASSERT_TRUE(AnyDB->CommitTrans());
    // Refresh(false) rereads the settings just written, as the assertion on AllowDeductGoodsMoney
    // confirms.
    form.Refresh(false);
    ASSERT_TRUE(Sys->AllowDeductGoodsMoney);

    TScopedModalHandler handler([](QDialog& ADialog) {
        if (auto* owner = dynamic_cast<TDlgInputBossPwd*>(&ADialog)) {
            owner->EditPwd->setText(u"8888"_s);
            owner->btnOK->click();
            return owner->result();
        }
        if (auto* password = dynamic_cast<TDlgInputNewPassword*>(&ADialog)) {
            password->EditPwd->setText(u"1357"_s);
            return int(QDialog::Accepted);
        }
        auto& window = dynamic_cast<TFormSetting&>(ADialog);
        // This button opens the owner-password prompt (answered 8888) and then the new-password
        // prompt (answered 1357).
        window.btnInputPwdBoss->click();
        window.cbxAllowDeductGoodsMoney->setChecked(false);
        window.cboBackupInterval->lineEdit()->clear();
        // Typed key by key into the emptied editor, so the value is "2" as the cashier typed it.
        QTest::keyClicks(window.cboBackupInterval->lineEdit(), u"2"_s);
        window.btnOK->click();
        return window.result();
    });
    const QTreeWidgetItem* settings =
        form.tvMenu->findItems(u"总设置"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(settings, nullptr);
    form.tvMenu->setCurrentItem(const_cast<QTreeWidgetItem*>(settings));
    // The settings window is opened through the navigation tree, as a user would open it.
    QApplication::processEvents();  // the entry runs once the click is handled

    ASSERT_TRUE(handler.Dialogs.contains(u"FormSetting"_s)) << handler.Dialogs.join(u' ').toStdString();
    EXPECT_EQ(Sys->BossPwd, u"1357"_s);
    EXPECT_FALSE(Sys->AllowDeductGoodsMoney);
    EXPECT_EQ(form.RightTimer1->IntervalMinutes(), 2) << "typed 2 stays 2, not the list's 20";
    EXPECT_TRUE(form.RightTimer1->Enabled());
}
