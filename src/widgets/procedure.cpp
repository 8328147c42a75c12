/*
 * Static helpers shared by the windows. They restart the program, show standard error and hint
 * messages, load caption tables, fill printer lists, and open web pages or the local manual. Site
 * pages are built from Const->CompanyWebsite, and opening one is refused with a message when that
 * address is empty. The instance lock must be handed in through SetInstanceLock before RestartApp
 * can release it.
 */
#include "widgets/procedure.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QWidget>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "captions/langlistviewman_forres.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/const.h"
#include "model/usermanual.h"
#include "platform/programstarter.h"
#include "platform/singleinstance.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/xprinter.h"
#include "widgets/fadeouthintpanel.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {
TSingleInstance* InstanceLock = nullptr;
// The version of the program that the vendor's pages are told.
constexpr int JumpVersion = 160;
}  // namespace

void TProcedure::SetInstanceLock(TSingleInstance* ALock) {
    InstanceLock = ALock;
}

void TProcedure::RestartApp() {
    // The database is closed first, while the windows that use it still exist.
    if (AnyDB) AnyDB->CloseConnection();
    // quit returns at once and the event loop ends only when control gets back to it, so the lines
    // below still run.
    QCoreApplication::quit();
    // The lock is released before the new process starts, so that process does not find another
    // instance holding it.
    if (InstanceLock) InstanceLock->Release();
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    // The same arguments: a till started on a served database ("--database=") comes back on it.
    TProgramStarter::StartDetached(QCoreApplication::applicationFilePath(),
                                   QCoreApplication::arguments().mid(1));
}

void TProcedure::MsgStop_ConnectingDatabaseIsFailed(const QString& AReason) {
    const QString sentence = u"连接数据库失败，请重新启动计算机之后再尝试打开本软件！"_s;
    // With an empty reason only the fixed sentence is shown, with no trailing newline.
    MsgBox->Show(AReason.isEmpty() ? sentence : sentence + u'\n' + AReason, u"数据库连接失败"_s,
                 MB_ICONERROR);
}

void TProcedure::ShowHintText(QWidget* AControl, const QString& AText, int AIconFlag) {
    auto* hint = new TFadeOutHintPanel;
    hint->SetColor(QColor(0xA6, 0xCA, 0xF0));
    // The panel is 300 by 70 and centred on AControl; its text stays for 1000 ms.
    hint->SetPosition_Center(AControl, 300, 70);
    hint->ShowHintText(AText, 1000, AIconFlag);
}

void TProcedure::LoadLangFormRes() {
    LangDataSetMan->LoadFromRes(u"Lang_DataSet"_s, u"LANG"_s);
    LangListViewMan->LoadFromRes(u"Lang_ListView"_s, u"LANG"_s);
}

void TProcedure::FillPrintersToCbo(QComboBox* ACbo) {
    QStringList printers;
    TxPrinter::GetSortedPrinterList(printers, true);
    // The combo is cleared first, so calling this again replaces the list rather than appending to
    // it.
    ACbo->clear();
    ACbo->addItems(printers);
}

void TProcedure::OpenUrl(const QString& AFullUrl) {
    // The message appears only when ShellOpen reports failure, and it repeats the address so the
    // cashier can copy it.
    if (ShellOpen(AFullUrl)) return;
    MsgBox->Show(u"无法打开网页浏览器，请检查这台电脑是否装有浏览器。\n%1"_s.arg(AFullUrl), u"打开网页"_s,
                 MB_ICONWARNING);
}

void TProcedure::OpenSitePage(const QString& AFullUrl) {
    if (Const->CompanyWebsite.isEmpty()) {
        MsgBox->Show(
            u"这项功能要连接互联网，打开本软件的网站，但还没有设置网站的地址。\n"
            u"网站地址写在软件文件夹中的 salon.ini 文件里：[Web] 一节的 Site=网址。"_s,
            u"打开网页"_s, MB_ICONINFORMATION);
        return;
    }
    // The site check runs before OpenUrl, so no half-formed address made from an empty site is
    // opened.
    OpenUrl(AFullUrl);
}

QString TProcedure::MakeJumpUrl(const QString& AJumpName) {
    return Const->CompanyWebsite + Format(u"/_Client/Jump.aspx?ver=%d&name=%s"_s, {JumpVersion, AJumpName});
}

void TProcedure::OpenUrl_ByJumpName(const QString& AJumpName) {
    OpenSitePage(MakeJumpUrl(AJumpName));
}

QString TProcedure::MakeUpdateUrl(const QString& AVersionText) {
    // Characters 1 to 4 lose their dot: "V2.05" gives "2.05", then "205", so ver=205.
    const int version = AVersionText.mid(1, 4).remove(u'.').toInt();
    return Const->CompanyWebsite + Format(u"/_Client/F003Update.aspx?ver=%d"_s, {version});
}

void TProcedure::OpenUserManual() {
    const QString indexFile = UserManualIndexFile();
    if (indexFile.isEmpty()) {
        MsgBox->Show(u"找不到软件教程：软件文件夹中缺少 docs/manual/index.html，请重新安装本软件。"_s,
                     u"软件教程"_s, MB_ICONWARNING);
        return;
    }
    // The index file is a local path, so it gets native separators before being handed to
    // ShellOpen.
    OpenUrl(QDir::toNativeSeparators(indexFile));
}
