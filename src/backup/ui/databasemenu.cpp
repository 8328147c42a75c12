/*
 * Runs the two database menu entries. Backup saves a copy to a path the user picks. Restore checks
 * that this computer holds the database file, asks for confirmation and the owner's password, and
 * lets the user pick a backup. It then runs TDatabaseRestore behind a progress window and restarts
 * the program on a kept result.
 */
#include "backup/ui/databasemenu.h"

#include <QDir>
#include <QFileDialog>

#include "backup/databaserestore.h"
#include "backup/ui/dlgdatabasebackuplist.h"
#include "backup/ui/dlgdatabaserestoring.h"
#include "core/clock.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "widgets/launcher.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {

// True only when the user answers Yes.
bool ConfirmRestore() {
    MsgBox->AddLine(u"★ 只有在软件升级的时候才需要用到数据库恢复功能！"_s);
    MsgBox->AddLine(QString());
    MsgBox->AddLine(u"★ 请不要随意使用恢复数据功能，恢复数据库将会丢失当前的所有数据！"_s);
    MsgBox->AddLine(QString());
    MsgBox->AddLine(QString());
    MsgBox->AddLine(u"真的要恢复数据库吗？"_s);
    return MsgBox->Show(QString(), u"数据恢复导入"_s, MB_YESNO | MB_ICONWARNING) == IDYES;
}

}  // namespace

QStringList TDatabaseMenu::BakRootDirs() {
    // Order matters: the list dialog scans these in turn and skips a folder it has already
    // scanned.
    return {TSys::OldBakDir_D(), TSys::BakDir_D(), Sys->BakDir_WorkDir()};
}

void TDatabaseMenu::BackupByUser() {
    // The folder is made first so the save dialog can open in it.
    QDir().mkpath(TSys::BakDir_D());
    QFileDialog dialog(nullptr, QString(), TSys::BakDir_D() + TSys::ManualBakFileName(TClock::Now()),
                       u"All Files(*.*)"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only when the typed name has no suffix.
    dialog.setDefaultSuffix(u"BAK"_s);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    QString error;
    if (Sys->BackupDataBaseTo(path, &error))
        MsgBox->Show(Format(u"已经成功的备份到  %s。"_s, {QDir::toNativeSeparators(path)}), u"备份成功"_s,
                     MB_ICONINFORMATION);
    else
        MsgBox->Show(u"备份失败！\n"_s + error, QString(), MB_ICONERROR);
}

bool TDatabaseMenu::RestoreByUser() {
    if (!TDatabaseRestore::MayRunOn(*Sys)) {
        MsgBox->Show(u"这台电脑用的是服务器 %1 上的数据库，恢复数据只能在那台电脑上进行。"_s.arg(
                         Sys->DatabaseParams().ServerIP),
                     u"数据恢复导入"_s, MB_ICONINFORMATION);
        return false;
    }
    // The password is asked only after the warning is accepted.
    if (!ConfirmRestore() || !TLauncher::Instance().InputBossPwd()) return false;
    TDlgDatabaseBackupList list(BakRootDirs());
    if (TModalRunner::Exec(list) != QDialog::Accepted) return false;

    TDlgDatabaseRestoring progress;
    // The program's connection is closed meanwhile: no other window may be used until it is open again.
    TModalRunner::ShowWhileWorking(progress);
    TDatabaseRestore restore(*Sys, *AnyDB);
    restore.OnProgress = [&progress](const TRestoreProgress& AProgress) { progress.ShowProgress(AProgress); };
    // A result without problems is kept; otherwise the user decides.
    const TDatabaseRestore::TResult result =
        restore.Run(list.SelectedBakFilePath(), [&progress](const QStringList& AErrors) {
            if (AErrors.isEmpty()) return true;
            // The progress window stays on top, so it is closed before the problem list is shown.
            progress.close();
            return TLauncher::Instance().Show_DlgDatabaseRestoreFinished(AErrors);
        });
    progress.close();
    // A Failed result shows its text as an error. Other text, for example a served database that
    // could not be reopened after a good restore, is shown as a warning. Refused carries no text
    // and shows nothing.
    if (result == TDatabaseRestore::TResult::Failed)
        MsgBox->Show(restore.FailureText(), u"恢复失败"_s, MB_ICONERROR);
    else if (!restore.FailureText().isEmpty())
        MsgBox->Show(restore.FailureText(), QString(), MB_ICONWARNING);
    if (result != TDatabaseRestore::TResult::Restored) return false;
    // Only now is the working file the restored one.
    MsgBox->Show(u"恢复成功！"_s, QString(), MB_ICONINFORMATION);
    // Restarting is needed because the session stays closed after Restored.
    TProcedure::RestartApp();
    return true;
}
