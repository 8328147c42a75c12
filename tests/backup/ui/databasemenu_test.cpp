#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/uiman.h"
#include "backup/ui/databasemenu.h"
#include "backup/ui/dlgdatabasebackuplist.h"
#include "backup/ui/dlgdatabaserestorefinished.h"
#include "core/datetime.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "platform/programstarter.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

void AddMember(int AID, const QString& AName) {
    ASSERT_TRUE(AnyDB->DoExecNonQuery(
        u"insert into t_Member (MemberID, MemberName) values (%1, '%2')"_s.arg(AID).arg(AName)));
    ASSERT_TRUE(AnyDB->CommitTrans());
}

QStringList Members() {
    return AnyDB->DoSelect_StringList(u"select MemberName from t_Member order by MemberID"_s);
}

QStringList Column(const QTreeWidget& AList, int AColumn) {
    QStringList texts;
    for (int i = 0; i < AList.topLevelItemCount(); ++i) texts << AList.topLevelItem(i)->text(AColumn);
    return texts;
}

// Answers a save or open dialog with APath.
TScopedModalHandler::TDialogHandler ChooseFile(const QString& APath, QString* AProposed = nullptr) {
    return [APath, AProposed](QDialog& ADialog) {
        auto& files = dynamic_cast<QFileDialog&>(ADialog);
        if (AProposed) *AProposed = files.selectedFiles().value(0);
        files.selectFile(APath);
        return int(QDialog::Accepted);
    };
}

}  // namespace

TEST(DatabaseMenu, ManualBackupGoesWhereChosenAndSaysSo) {
    TTestGlobals globals;
    QString proposed;
    const QString chosen = globals.Folder().HomePath() + u"/mine.BAK"_s;
    {
        TScopedModalHandler handler(ChooseFile(chosen, &proposed));
        TDatabaseMenu::BackupByUser();
        ASSERT_EQ(handler.Messages.size(), 1);
        EXPECT_EQ(handler.Messages[0].Text, u"已经成功的备份到  %1。"_s.arg(chosen));
        EXPECT_EQ(handler.Messages[0].Caption, u"备份成功"_s);
        EXPECT_EQ(handler.Messages[0].Flags, MB_ICONINFORMATION);
    }
    EXPECT_TRUE(proposed.startsWith(TSys::BakDir_D())) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(u"秒 手动备份.BAK"_s)) << proposed.toStdString();
    EXPECT_TRUE(TMyBakFile::IsValidBackup(chosen));

    // Neither a folder that cannot be made nor the working file itself takes a backup, and the message says
    // which it was.
    for (const QString& path : {chosen + u"/inside.bak"_s, Sys->dbFilePath()}) {
        TScopedModalHandler handler(ChooseFile(path));
        TDatabaseMenu::BackupByUser();
        ASSERT_EQ(handler.Messages.size(), 1);
        EXPECT_TRUE(handler.Messages[0].Text.startsWith(u"备份失败！\n"_s));
        EXPECT_TRUE(handler.Messages[0].Text.contains(QDir::toNativeSeparators(QFileInfo(path).path())) ||
                    handler.Messages[0].Text.contains(path))
            << handler.Messages[0].Text.toStdString();
        EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    }
    EXPECT_TRUE(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Sys"_s) > 0);
    TScopedModalHandler cancel;
    TDatabaseMenu::BackupByUser();
    EXPECT_TRUE(cancel.Messages.isEmpty());
}

// Examined rows show what they hold; an empty backup leaves the list shortly after; only a valid one is
// taken.
TEST(DatabaseMenu, BackupListShowsValidAndInvalidFilesAndDropsEmptyOnes) {
    TTestGlobals globals;
    ASSERT_TRUE(Sys->BackupDataBaseTo_D(u"定时备份"_s, EncodeDateTime(2012, 5, 3, 10, 0, 0)));  // empty
    AddMember(1, u"amy"_s);
    ASSERT_TRUE(Sys->BackupDataBaseTo_D(u"定时备份"_s, EncodeDateTime(2012, 5, 3, 10, 30, 0)));
    const QString broken = TSys::BakDir_D() + u"2012年05月04日/08时00分00秒 定时备份.bak"_s;
    QDir().mkpath(QFileInfo(broken).path());
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();

    TDlgDatabaseBackupList list(TDatabaseMenu::BakRootDirs());
    TScopedModalHandler handler([](QDialog& ADialog) {
        ADialog.show();
        return 0;
    });
    TModalRunner::Exec(list);
    EXPECT_EQ(Column(*list.lvMain, 1), (QStringList{u"2012年05月04日\\08时00分00秒 定时备份.bak"_s,
                                                    u"2012年05月03日\\10时30分00秒 定时备份.bak"_s,
                                                    u"2012年05月03日\\10时00分00秒 定时备份.bak"_s}));
    // The empty backup goes once the rows have been looked into.
    EXPECT_TRUE(QTest::qWaitFor([&list] { return list.lvMain->topLevelItemCount() == 2; }, 3000));
    EXPECT_EQ(Column(*list.lvMain, 0), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(Column(*list.lvMain, 3), (QStringList{u"无效的数据文件"_s, u"1个会员,0条营业记录"_s}));

    list.lvMain->setCurrentItem(list.lvMain->topLevelItem(0));
    list.btnOK->click();
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Text, u"这是一个无效的数据文件，请先选择一个有效数据文件！"_s);
    EXPECT_TRUE(list.isVisible());
    list.lvMain->clearSelection();
    list.btnOK->click();
    EXPECT_EQ(handler.Messages.last().Text, u"请先选择一个数据文件！"_s);
    list.lvMain->setCurrentItem(list.lvMain->topLevelItem(1));
    list.btnOK->click();
    EXPECT_EQ(list.result(), int(QDialog::Accepted));
    EXPECT_TRUE(list.SelectedBakFilePath().endsWith(u"10时30分00秒 定时备份.bak"_s));
}

TEST(DatabaseMenu, OtherFileMustBeAValidBackupAndNotTheWorkingDatabase) {
    TTestGlobals globals;
    const QString junk = globals.Folder().HomePath() + u"/junk.bak"_s;
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database");
    file.close();
    const QString good = globals.Folder().HomePath() + u"/good.bak"_s;
    ASSERT_TRUE(Sys->BackupDataBaseTo(good));
    const struct {
        QString Path;
        QString Message;
    } cases[] = {{Sys->dbFilePath(), u"不能从当前数据库恢复到当前数据库！请重新选择。"_s},
                 {junk, u"无效的的备份数据库，无法导入数据！"_s},
                 {good, QString()}};
    for (const auto& c : cases) {
        TDlgDatabaseBackupList list({});
        TScopedModalHandler handler(ChooseFile(c.Path));
        list.btnSelectOtherFile->click();
        EXPECT_EQ(handler.Messages.isEmpty() ? QString() : handler.Messages[0].Text, c.Message);
        EXPECT_EQ(list.result(), int(c.Message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    }
}

// As a new user would: back up, change the data, restore the backup from the list, and the program
// starts again on the restored data.
TEST(DatabaseMenu, RestoreFromTheListRestartsOnTheRestoredData) {
    TTestGlobals globals;
    AddMember(1, u"amy"_s);
    ASSERT_TRUE(Sys->BackupDataBaseTo_D(u"退出备份"_s, EncodeDateTime(2012, 5, 3, 18, 0, 0)));
    AddMember(2, u"bob"_s);
    QStringList started;
    TProgramStarter::SetStarterForTests([&](const QString& AProgram, const QStringList&) {
        started << AProgram;
        return true;
    });
    QStringList progressSeen;
    TScopedModalHandler handler([&](QDialog& ADialog) {
        if (ADialog.objectName() == u"DlgInputBossPwd"_s) return int(QDialog::Accepted);
        auto& list = dynamic_cast<TDlgDatabaseBackupList&>(ADialog);
        list.show();
        EXPECT_TRUE(
            QTest::qWaitFor([&list] { return !list.lvMain->topLevelItem(0)->text(3).isEmpty(); }, 3000));
        list.lvMain->setCurrentItem(list.lvMain->topLevelItem(0));
        list.btnOK->click();
        return list.result();
    });
    EXPECT_TRUE(TDatabaseMenu::RestoreByUser());
    TProgramStarter::SetStarterForTests(nullptr);

    ASSERT_GE(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Caption, u"数据恢复导入"_s);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"真的要恢复数据库吗？"_s));
    EXPECT_EQ(handler.Messages.last().Text, u"恢复成功！"_s);
    EXPECT_EQ(handler.Dialogs, (QStringList{u"DlgInputBossPwd"_s, u"DlgDatabaseBackupList"_s}));
    EXPECT_EQ(started, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_FALSE(QFile::exists(Sys->ExeDir + u"temp.dat"_s));
    ASSERT_TRUE(AnyDB->OpenConnection());
    EXPECT_EQ(Members(), QStringList{u"amy"_s});
}

TEST(DatabaseMenu, RestoreStopsAtNoOrAtARefusedPassword) {
    TTestGlobals globals;
    AddMember(1, u"amy"_s);
    for (const bool sayYes : {false, true}) {
        TScopedModalHandler handler({}, [sayYes](const TMessageRequest&) { return sayYes ? IDYES : IDNO; });
        EXPECT_FALSE(TDatabaseMenu::RestoreByUser());
        EXPECT_EQ(handler.Dialogs, sayYes ? QStringList{u"DlgInputBossPwd"_s} : QStringList());
    }
    EXPECT_EQ(Members(), QStringList{u"amy"_s});
}

TEST(DatabaseMenu, RestoreProblemsAreListedForTheUserToDecide) {
    TDlgDatabaseRestoreFinished dialog;
    dialog.SetErrorTexts({u"恢复 T_WAITER 时出现异常，a"_s, u"恢复 T_WAITER 时出现异常，b"_s});
    EXPECT_EQ(dialog.memErrors->toPlainText(), u"恢复 T_WAITER 时出现异常，a\n恢复 T_WAITER 时出现异常，b"_s);
    EXPECT_TRUE(dialog.memErrors->isReadOnly());
    for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        TScopedModalHandler handler([answer](QDialog&) { return answer; });
        EXPECT_EQ(TUIMan::Show_DlgDatabaseRestoreFinished({u"x"_s}), answer == QDialog::Accepted);
        EXPECT_EQ(handler.Dialogs, QStringList{u"DlgDatabaseRestoreFinished"_s});
    }
}
