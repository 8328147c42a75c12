#include "app/mainmenu.h"

#include <QApplication>
#include <QStyle>

#include "app/uiman.h"
#include "backup/ui/databasemenu.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/firebird/fbdatabase.h"
#include "model/const.h"
#include "platform/programstarter.h"
#include "widgets/msgbox.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {

enum TGroupImage { imgSettings, imgMembers, imgReports, imgSystem };

TMenuEntry Entry(const QString& AName, const QString& ACaption, TMenuEntry::TAction AAction = {}) {
    return {.Name = AName, .Caption = ACaption, .OnClick = std::move(AAction)};
}

TMenuEntry Group(const QString& AName, const QString& ACaption, TGroupImage AImage,
                 std::vector<TMenuEntry> AItems) {
    return {.Name = AName, .Caption = ACaption, .ImageIndex = AImage, .Items = std::move(AItems)};
}

// The catalogue and member-level editors are for the owner only; a refused password opens nothing and
// never asks for a refresh.
TMenuEntry::TAction OwnerOnly(void (*AOpen)()) {
    return [AOpen](TMenuEntry& AEntry) {
        if (!TUIMan::InputBossPwd()) return;
        AOpen();
        AEntry.Tag = 1;
    };
}

// What the settings window saved (passwords, what a card pays for, the backup clock) is in force as soon
// as it closes: the main window reloads the settings.
void ShowSetting(TMenuEntry& AEntry) {
    if (TUIMan::InputBossPwd() && TUIMan::ShowMemberSetting()) AEntry.Tag = 1;
}

// Recharging needs a card to put money on.
void PutMoney(TMenuEntry& AEntry) {
    // Whether any card exists, without counting a hundred thousand of them.
    if (AnyDB->DoSelect_ScalarInt(u"select 1 from rdb$database where exists (select 1 from t_Member)"_s) >
        0) {
        TUIMan::MemberOperate_PutMoney(0);
        AEntry.Tag = 1;
        return;
    }
    MsgBox->Show(u"您还没有发放过会员卡，请先发放会员卡！"_s, QString(), MB_ICONERROR);
}

void ShowMemberList(TMenuEntry& AEntry) {
    TUIMan::ShowMemberListForm();
    AEntry.Tag = 1;
}

// A customer who arrived may have left an order open or paid one: the list shows it.
void ShowAppointments(TMenuEntry& AEntry) {
    TUIMan::Show_FormAppointments();
    AEntry.Tag = 1;
}

void NewMember(TMenuEntry& AEntry) {
    TUIMan::NewMember();
    AEntry.Tag = 1;
}

// The takings of the shop and what each technician earns are for the owner's eyes.
void ShowBusinessReport(TMenuEntry&) {
    if (TUIMan::InputBossPwd()) TUIMan::Show_DlgBusinessReport();
}

void ShowCommissionReport(TMenuEntry&) {
    if (TUIMan::InputBossPwd()) TUIMan::Show_DlgCommissionReport();
}

// The ledger check only reads, so nothing needs refreshing after it.
void CheckLedger(TMenuEntry&) {
    if (TUIMan::InputBossPwd()) TUIMan::Show_DlgLedgerCheck();
}

// After a handover the next cashier logs in; when nobody does, the program ends as at start-up.
void HandOverShift(TMenuEntry& AEntry) {
    if (!TUIMan::HandOverShift()) {
        QApplication::closeAllWindows();
        return;
    }
    AEntry.Tag = 1;
}

// What each cashier's drawer held against what it should is for the owner's eyes.
void ShowShiftList(TMenuEntry&) {
    if (TUIMan::InputBossPwd()) TUIMan::Show_DlgShiftList();
}

void ShowPaidOrders(TMenuEntry&) {
    TUIMan::Show_DlgPaidOrders();
}

void BackupDatabase(TMenuEntry&) {
    TDatabaseMenu::BackupByUser();
}

void RestoreDatabase(TMenuEntry&) {
    TDatabaseMenu::RestoreByUser();
}

TMenuEntry::TAction OpenJumpPage(const QString& AJumpName) {
    return [AJumpName](TMenuEntry&) { TProcedure::OpenUrl_ByJumpName(AJumpName); };
}

// Which version runs and which database it works on: the first questions when someone helps the shop.
void ShowAbout(TMenuEntry&) {
    MsgBox->Show(u"%1 %2\n\n数据库：%3"_s.arg(Const->SoftwareName, Const->VersionText,
                                              AnyDB->IBDatabase()->DatabaseName),
                 u"关于本软件"_s, MB_ICONINFORMATION);
}

void StartCalculator(TMenuEntry&) {
    if (!TProgramStarter::StartCalculator())
        MsgBox->Show(
            u"这台电脑上没有找到计算器程序。\r\n请先安装一个计算器（例如 galculator），再点“计算器”。"_s,
            QString(), MB_ICONINFORMATION);
}

}  // namespace

TMainMenu::TMainMenu() {
    const QStyle* style = QApplication::style();
    Images = {style->standardIcon(QStyle::SP_FileDialogDetailedView),
              style->standardIcon(QStyle::SP_DirHomeIcon), style->standardIcon(QStyle::SP_FileDialogInfoView),
              style->standardIcon(QStyle::SP_ComputerIcon)};
    Items.Items = {
        Group(u"N2"_s, u"软件设置"_s, imgSettings,
              {Entry(u"menuServiceInfo"_s, u"美甲项目"_s, OwnerOnly(TUIMan::ShowEditForm_Service)),
               Entry(u"menuWaiterInfo"_s, u"美甲技师"_s, OwnerOnly(TUIMan::ShowEditForm_Waiter)),
               Entry(u"menuGoodsInfo"_s, u"商品信息"_s, OwnerOnly(TUIMan::ShowEditForm_Goods)),
               Entry(u"menuPayMethods"_s, u"支付方式"_s, OwnerOnly(TUIMan::Show_DlgPayMethods)),
               Entry(u"menuSetting"_s, u"总设置"_s, ShowSetting)}),
        Group(u"N24"_s, u"会员管理"_s, imgMembers,
              {Entry(u"menuAppointments"_s, u"预约"_s, ShowAppointments),
               Entry(u"menuMemberLevel"_s, u"会员级别"_s, OwnerOnly(TUIMan::ShowEditForm_MemberLevel)),
               Entry(u"menuPackages"_s, u"次卡设置"_s, OwnerOnly(TUIMan::ShowPackages)),
               Entry(u"menuMemberList"_s, u"会员卡"_s, ShowMemberList),
               Entry(u"menuSendNewCard"_s, u"发放会员卡"_s, NewMember), Entry(u"N9"_s, u"充值"_s, PutMoney),
               Entry(u"N6"_s, u"利用会员卡带动消费"_s, OpenJumpPage(u"main_MemberManagement"_s))}),
        Group(u"N5"_s, u"统计报表"_s, imgReports,
              {Entry(u"menuStat0"_s, u"营业情况统计"_s, ShowBusinessReport),
               Entry(u"menuStat1"_s, u"技师提成统计"_s, ShowCommissionReport),
               Entry(u"menuReprintBill"_s, u"重打小票"_s, ShowPaidOrders)}),
        Group(u"menuShift"_s, u"班次"_s, imgReports,
              {Entry(u"menuShiftHandover"_s, u"交班"_s, HandOverShift),
               Entry(u"menuShiftList"_s, u"交班记录"_s, ShowShiftList)}),
        Group(u"MenuItem56"_s, u"系统"_s, imgSystem,
              {Entry(u"menuDatabase1"_s, u"数据库备份"_s, BackupDatabase),
               Entry(u"menuDatabase2"_s, u"数据库恢复导入"_s, RestoreDatabase),
               Entry(u"menuLedgerCheck"_s, u"数据体检"_s, CheckLedger),
               Entry(u"popAboutus"_s, u"关于本软件"_s, ShowAbout),
               Entry(u"N4"_s, u"计算器"_s, StartCalculator)}),
    };
}
