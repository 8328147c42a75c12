/*
 * Drives the database menu's backup and restore actions as a user would, against the global
 * database and Sys of a fresh TTestGlobals. TScopedModalHandler stands in for the user: its dialog
 * callback answers each modal dialog and its message callback answers message boxes. It also
 * records the messages and dialog names shown, which the tests compare. Restarts go through
 * TProgramStarter, which is replaced by a recorder and reset after use.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/uiman.h"
#include "backup/ui/databasemenu.h"
#include "backup/ui/dlgdatabasebackuplist.h"
#include "backup/ui/dlgdatabaserestorefinished.h"
#include "core/datetime.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/xfirebird.h"
#include "model/sys.h"
#include "platform/programstarter.h"
#include "support/damageddatabase.h"
#include "support/filestamp.h"
#include "support/ui/testglobals.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

// Commits at once, so a backup taken right after holds the member.
void AddMember(int AID, const QString& AName) {
    ASSERT_TRUE(AnyDB->DoExecNonQuery(
        u"insert into t_Member (MemberID, MemberName) values (%1, '%2')"_s.arg(AID).arg(AName)));
    ASSERT_TRUE(AnyDB->CommitTrans());
}

QStringList Members() {
    return AnyDB->DoSelect_StringList(u"select MemberName from t_Member order by MemberID"_s);
}

// The members of a database file, read on a connection of its own.
QStringList MembersInFile(const QString& APath) {
    // A separate connection lets the file be read while the program's own connection is closed. An
    // error comes back as a one-element list, so a comparison shows the message instead of
    // throwing.
    auto database = TxFirebird::CreateIBDatabaseWithTrans(APath);
    try {
        database->Open();
        return SelectFirstColumn(*database, u"select MemberName from t_Member order by MemberID"_s);
    } catch (const TFbError& error) {
        return {error.Message()};
    }
}

QStringList Column(const QTreeWidget& AList, int AColumn) {
    QStringList texts;
    for (int i = 0; i < AList.topLevelItemCount(); ++i) texts << AList.topLevelItem(i)->text(AColumn);
    return texts;
}

// Answers a save or open dialog with APath.
TScopedModalHandler::TDialogHandler ChooseFile(const QString& APath, QString* AProposed = nullptr) {
    // Reads the name the dialog proposes before replacing it, so a test can check the default
    // name.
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
    // The proposed name sits under the day-folder root and ends like a manual backup named to the
    // second.
    EXPECT_TRUE(proposed.startsWith(TSys::BakDir_D())) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(u"秒 手动备份.BAK"_s)) << proposed.toStdString();
    EXPECT_TRUE(TMyBakFile::IsValidBackup(chosen));

    // Neither a folder that cannot be made nor the working file itself takes a backup, and the message says
    // which it was.
    for (const QString& path : {chosen + u"/inside.bak"_s, Sys->dbFilePath()}) {
        // The first path puts a file inside the chosen backup, which is itself a file, so its
        // folder cannot be made. The second path is the working file. The message must name either
        // the folder or the file.
        TScopedModalHandler handler(ChooseFile(path));
        TDatabaseMenu::BackupByUser();
        ASSERT_EQ(handler.Messages.size(), 1);
        EXPECT_TRUE(handler.Messages[0].Text.startsWith(u"备份失败！\n"_s));
        EXPECT_TRUE(handler.Messages[0].Text.contains(QDir::toNativeSeparators(QFileInfo(path).path())) ||
                    handler.Messages[0].Text.contains(path))
            << handler.Messages[0].Text.toStdString();
        EXPECT_EQ(handler.Messages[0].Flags, MB_ICONERROR);
    }
    // The working database still has its t_Sys rows after the refused attempt to write a backup
    // over it.
    EXPECT_TRUE(AnyDB->DoSelect_ScalarInt(u"select count(*) from t_Sys"_s) > 0);
    // With no dialog callback the file dialog is not accepted, and the test expects no message at
    // all.
    TScopedModalHandler cancel;
    TDatabaseMenu::BackupByUser();
    EXPECT_TRUE(cancel.Messages.isEmpty());
}

// Examined rows show what they hold; an empty backup leaves the list shortly after; only a valid one is
// taken. A manual backup in the folder's root is listed too, and looking into the backups leaves them as
// they were.
TEST(DatabaseMenu, BackupListShowsValidInvalidAndDamagedFilesAndDropsEmptyOnes) {
    TTestGlobals globals;
    ASSERT_TRUE(Sys->BackupDataBaseTo_D(u"定时备份"_s, EncodeDateTime(2012, 5, 3, 10, 0, 0)));  // empty
    AddMember(1, u"amy"_s);
    // These two backups hold amy, and the second is broken below. The list therefore has one good,
    // one damaged and one empty day-folder backup.
    ASSERT_TRUE(Sys->BackupDataBaseTo_D(u"定时备份"_s, EncodeDateTime(2012, 5, 3, 10, 30, 0)));
    ASSERT_TRUE(Sys->BackupDataBaseTo_D(u"定时备份"_s, EncodeDateTime(2012, 5, 3, 11, 0, 0)));
    const QString damaged =
        TSys::BakFilePath(TSys::BakDir_D(), u"定时备份"_s, EncodeDateTime(2012, 5, 3, 11, 0, 0));
    BreakTablePages(damaged, u"t_Order"_s);
    // A manual backup in the root, named by its moment rather than placed in a day folder.
    const QString manual = TSys::BakDir_D() + TSys::ManualBakFileName(EncodeDateTime(2012, 5, 3, 12, 0, 0));
    ASSERT_TRUE(Sys->BackupDataBaseTo(manual));
    // 5000 bytes of 'x' under a valid backup name: it is listed but invalid.
    const QString broken = TSys::BakDir_D() + u"2012年05月04日/08时00分00秒 定时备份.bak"_s;
    QDir().mkpath(QFileInfo(broken).path());
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, 'x'));
    file.close();
    QStringList stamps;
    for (const QString& path : {damaged, manual}) {
        // These files are marked old and stamped, so the comparison after the list has examined
        // them shows that reading did not change them.
        ASSERT_TRUE(MakeFileOld(path));
        stamps << FileStamp(path);
    }

    TDlgDatabaseBackupList list(TDatabaseMenu::BakRootDirs());
    // Shows the dialog and returns at once, so Exec does not block and the test can click in the
    // live list.
    TScopedModalHandler handler([](QDialog& ADialog) {
        ADialog.show();
        return 0;
    });
    TModalRunner::Exec(list);
    // All five rows are listed newest first, across the day folders and the root manual backup,
    // before any file is examined.
    EXPECT_EQ(Column(*list.lvMain, 1), (QStringList{u"2012年05月04日\\08时00分00秒 定时备份.bak"_s,
                                                    u"2012年05月03日 12点00分00秒 手动备份.BAK"_s,
                                                    u"2012年05月03日\\11时00分00秒 定时备份.bak"_s,
                                                    u"2012年05月03日\\10时30分00秒 定时备份.bak"_s,
                                                    u"2012年05月03日\\10时00分00秒 定时备份.bak"_s}));
    // The empty backup goes once the rows have been looked into.
    EXPECT_TRUE(QTest::qWaitFor([&list] { return list.lvMain->topLevelItemCount() == 4; }, 3000));
    // The row numbers in column 0 are renumbered once the empty row leaves.
    EXPECT_EQ(Column(*list.lvMain, 0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    // Column 3 holds each file's summary: the 'x' file is invalid, the broken one is damaged, and
    // the others count their one member.
    EXPECT_EQ(Column(*list.lvMain, 3), (QStringList{u"无效的数据文件"_s, u"1个会员,0条营业记录"_s,
                                                    u"数据文件已损坏"_s, u"1个会员,0条营业记录"_s}));
    EXPECT_EQ((QStringList{FileStamp(damaged), FileStamp(manual)}), stamps);

    // The invalid row 0 and the damaged row 2 both get the same warning, and the list stays open.
    for (const int invalidRow : {0, 2}) {
        list.lvMain->setCurrentItem(list.lvMain->topLevelItem(invalidRow));
        list.btnOK->click();
        EXPECT_EQ(handler.Messages.value(0).Text, u"这是一个无效的数据文件，请先选择一个有效数据文件！"_s);
        handler.Messages.clear();
        EXPECT_TRUE(list.isVisible());
    }
    // With nothing selected, OK asks for a choice first.
    list.lvMain->clearSelection();
    list.btnOK->click();
    EXPECT_EQ(handler.Messages.last().Text, u"请先选择一个数据文件！"_s);
    list.lvMain->setCurrentItem(list.lvMain->topLevelItem(1));
    list.btnOK->click();
    EXPECT_EQ(list.result(), int(QDialog::Accepted));
    // Compared canonically because the list may give the path with other separators.
    EXPECT_EQ(QFileInfo(list.SelectedBakFilePath()).canonicalFilePath(),
              QFileInfo(manual).canonicalFilePath());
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
    // An empty expected message means the file is taken: no message is shown and the list is
    // accepted.
    const struct {
        QString Path;
        QString Message;
    } cases[] = {{Sys->dbFilePath(), u"不能从当前数据库恢复到当前数据库！请重新选择。"_s},
                 {junk, u"无效的的备份数据库，无法导入数据！"_s},
                 {good, QString()}};
    for (const auto& c : cases) {
        // The list has no backup roots, so only the other-file button matters.
        TDlgDatabaseBackupList list({});
        TScopedModalHandler handler(ChooseFile(c.Path));
        list.btnSelectOtherFile->click();
        EXPECT_EQ(handler.Messages.isEmpty() ? QString() : handler.Messages[0].Text, c.Message);
        EXPECT_EQ(list.result(), int(c.Message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    }
}

// As a new user would: back up, change the data, restore the backup from the list, and the program
// starts again on the restored data. Until the restore is through no other window takes input, and it
// says it succeeded only once the working file holds the restored data.
TEST(DatabaseMenu, RestoreFromTheListRestartsOnTheRestoredData) {
    TTestGlobals globals;
    AddMember(1, u"amy"_s);
    ASSERT_TRUE(Sys->BackupDataBaseTo_D(u"退出备份"_s, EncodeDateTime(2012, 5, 3, 18, 0, 0)));
    AddMember(2, u"bob"_s);
    QStringList started;
    // Records the restart instead of starting a process. It is reset after the restore so the
    // starter does not outlive this test.
    TProgramStarter::SetStarterForTests([&](const QString& AProgram, const QStringList&) {
        started << AProgram;
        return true;
    });
    // Another window of the program, clicked as the user would while the restore runs.
    QWidget other;
    auto* button = new QPushButton(u"x"_s, &other);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Clicks through the window system at the button's centre, so the click is lost if the other
    // window is blocked by a modal one.
    const auto clickOther = [&] {
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    };
    clickOther();
    ASSERT_EQ(clicks, 1);
    bool clickedDuringRestore = false;
    // An interval of 0 fires on every pass of the event loop. While the restoring window is
    // visible, each pass clicks the other window, and the count must stay 1.
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != u"DlgDatabaseRestoring"_s || !window->isVisible()) continue;
            clickedDuringRestore = true;
            clickOther();
        }
    });
    clicker.start(0);
    QStringList membersWhenToldSuccess;
    // Reads the working file on a separate connection at the moment success is reported, to show
    // it already held the restored data then. Every question is answered yes.
    const auto answer = [&](const TMessageRequest& AMessage) {
        if (AMessage.Text == u"恢复成功！"_s) membersWhenToldSuccess = MembersInFile(Sys->dbFilePath());
        return IDYES;
    };
    TScopedModalHandler handler(
        [&](QDialog& ADialog) {
            // The boss password dialog is accepted, and the only other dialog expected is the
            // backup list.
            if (ADialog.objectName() == u"DlgInputBossPwd"_s) return int(QDialog::Accepted);
            auto& list = dynamic_cast<TDlgDatabaseBackupList&>(ADialog);
            list.show();
            // Waits until the row's summary is filled, since rows are examined after the list is
            // shown, then takes row 0, the only backup.
            EXPECT_TRUE(
                QTest::qWaitFor([&list] { return !list.lvMain->topLevelItem(0)->text(3).isEmpty(); }, 3000));
            list.lvMain->setCurrentItem(list.lvMain->topLevelItem(0));
            list.btnOK->click();
            return list.result();
        },
        answer);
    EXPECT_TRUE(TDatabaseMenu::RestoreByUser());
    TProgramStarter::SetStarterForTests(nullptr);
    clicker.stop();
    EXPECT_TRUE(clickedDuringRestore);
    // The click before the restore counted, and none during it did.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(membersWhenToldSuccess, QStringList{u"amy"_s});

    // The first message is the confirmation and the last is the success message.
    ASSERT_GE(handler.Messages.size(), 2);
    EXPECT_EQ(handler.Messages[0].Caption, u"数据恢复导入"_s);
    EXPECT_TRUE(handler.Messages[0].Text.contains(u"真的要恢复数据库吗？"_s));
    EXPECT_EQ(handler.Messages.last().Text, u"恢复成功！"_s);
    EXPECT_EQ(handler.Dialogs, (QStringList{u"DlgInputBossPwd"_s, u"DlgDatabaseBackupList"_s}));
    // The restart launches this same program.
    EXPECT_EQ(started, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_FALSE(QFile::exists(Sys->ExeDir + u"temp.dat"_s));
    // The restore left the connection closed, and reopening it shows only amy.
    ASSERT_TRUE(AnyDB->OpenConnection());
    EXPECT_EQ(Members(), QStringList{u"amy"_s});
}

// A damaged backup chosen as another file: the cashier is told which table cannot be read and why, the
// program goes on with its data, and nothing restarts.
TEST(DatabaseMenu, ADamagedBackupIsNotRestoredAndTheCashierIsToldWhy) {
    TTestGlobals globals;
    AddMember(1, u"amy"_s);
    const QString damaged = globals.Folder().HomePath() + u"/damaged.bak"_s;
    ASSERT_TRUE(Sys->BackupDataBaseTo(damaged));
    BreakTablePages(damaged, u"t_Order"_s);
    AddMember(2, u"bob"_s);
    bool restarted = false;
    // Any restart attempt sets this flag, which must stay false.
    TProgramStarter::SetStarterForTests([&](const QString&, const QStringList&) { return restarted = true; });
    // File dialogs get the damaged path, and the list goes straight to its other-file button. Any
    // other dialog, such as the password one, is accepted.
    TScopedModalHandler handler([&](QDialog& ADialog) {
        if (auto* files = dynamic_cast<QFileDialog*>(&ADialog)) return ChooseFile(damaged)(*files);
        if (auto* list = dynamic_cast<TDlgDatabaseBackupList*>(&ADialog)) {
            list->btnSelectOtherFile->click();
            return list->result();
        }
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(TDatabaseMenu::RestoreByUser());
    TProgramStarter::SetStarterForTests(nullptr);

    EXPECT_FALSE(restarted);
    ASSERT_FALSE(handler.Messages.isEmpty());
    const TMessageRequest& told = handler.Messages.last();
    EXPECT_EQ(told.Caption, u"恢复失败"_s);
    EXPECT_EQ(told.Flags, MB_ICONERROR);
    // The failure text opens with the table that could not be restored and gives the reason on a
    // further line.
    EXPECT_TRUE(told.Text.startsWith(u"T_ORDER 表无法恢复"_s)) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(u'\n')) << told.Text.toStdString();
    // The connection is still open and holds both members.
    EXPECT_TRUE(AnyDB->IsConnected());
    EXPECT_EQ(Members(), (QStringList{u"amy"_s, u"bob"_s}));
}

TEST(DatabaseMenu, RestoreStopsAtNoOrAtARefusedPassword) {
    TTestGlobals globals;
    AddMember(1, u"amy"_s);
    for (const bool sayYes : {false, true}) {
        // There is no dialog callback, so the password dialog is refused, and the message answer
        // decides the confirmation. Answering no stops before any dialog, while yes reaches only
        // the password dialog.
        TScopedModalHandler handler({}, [sayYes](const TMessageRequest&) { return sayYes ? IDYES : IDNO; });
        EXPECT_FALSE(TDatabaseMenu::RestoreByUser());
        EXPECT_EQ(handler.Dialogs, sayYes ? QStringList{u"DlgInputBossPwd"_s} : QStringList());
    }
    // Neither answer changed the data.
    EXPECT_EQ(Members(), QStringList{u"amy"_s});
}

TEST(DatabaseMenu, RestoreProblemsAreListedForTheUserToDecide) {
    TDlgDatabaseRestoreFinished dialog;
    dialog.SetErrorTexts({u"恢复 T_WAITER 时出现异常，a"_s, u"恢复 T_WAITER 时出现异常，b"_s});
    // The errors are joined one per line in a read-only box.
    EXPECT_EQ(dialog.memErrors->toPlainText(), u"恢复 T_WAITER 时出现异常，a\n恢复 T_WAITER 时出现异常，b"_s);
    EXPECT_TRUE(dialog.memErrors->isReadOnly());
    for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        TScopedModalHandler handler([answer](QDialog&) { return answer; });
        // Returns true only when the dialog is accepted, so the user's answer decides whether a
        // restore with problems goes ahead.
        EXPECT_EQ(TUIMan::Show_DlgDatabaseRestoreFinished({u"x"_s}), answer == QDialog::Accepted);
        EXPECT_EQ(handler.Dialogs, QStringList{u"DlgDatabaseRestoreFinished"_s});
    }
}
