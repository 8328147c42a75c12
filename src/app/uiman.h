#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TDataSet;
class TOrder;
class TBaseEditForm;

// Opens the program's dialogs: each operation creates its window, passes the arguments, shows it
// through the modal runner, copies out what the caller needs on OK, and frees it. Windows below app/
// reach these operations through TLauncher (widgets/launcher.h), which InstallLauncher sets up.
class TUIMan {
public:
    // Makes TLauncher::Instance() forward to these operations; false removes it.
    static void InstallLauncher(bool AInstall);

    // Always clears ACashierName; on OK it holds the chosen cashier, whose shift is then open. AWorkBehind,
    // when given, runs while the window is up, before the password is checked; its failure ends the log-in.
    static bool ShowLogin(QString& ACashierName, std::function<bool()> AWorkBehind = {});
    // "交班": the till's shift closed with the drawer counted, then the next log-in; false when nobody
    // logged in after a handover, so that the program ends.
    static bool HandOverShift();
    // "交班记录" and "支付方式", for the owner.
    static void Show_DlgShiftList();
    static void Show_DlgPayMethods();
    static bool InputBossPwd();
    // The password asked twice; on success ANewPwd holds it, trimmed.
    static bool InputNewPassword_Twice(QString& ANewPwd);
    // A new order for AOrderID 0, else a change of order AOrderID. Always clears IsCheckOut; on OK
    // AOrderID holds the saved order and IsCheckOut tells whether it is to be checked out at once.
    static bool Show_DlgOrder(int& AOrderID, bool& IsCheckOut);
    // A new order with a booking's services, one each, done by AWaiterName; as Show_DlgOrder otherwise.
    static bool Show_DlgOrder_ForBooking(int& AOrderID, bool& IsCheckOut, const QStringList& AServiceNames,
                                         const QString& AWaiterName);
    // "预约": the appointment book's day view, today first.
    static void Show_FormAppointments();
    // "营业情况统计" and "技师提成统计", opened on today's figures.
    static void Show_DlgBusinessReport();
    static void Show_DlgCommissionReport();
    // "数据体检", before any check has run.
    static void Show_DlgLedgerCheck();
    // "出示会员卡" for AMemberID (0 for none), the card box starting with AFirstChar unless it is null. On OK
    // AMemberID holds the member shown, 0 when none is.
    static bool ShowMemberCard(int& AMemberID, QChar AFirstChar);
    // "会员充值" for AMemberID, or with the look-up pages for 0; true when money went onto a card.
    static bool MemberOperate_PutMoney(int AMemberID);
    // "临时扣款" for AMemberID, or with the look-up pages for 0; true when money was taken off a card.
    static bool DeductMoney_ByMemberID(int AMemberID);
    // "购买次卡" for AMemberID, or with the look-up pages for 0; true when a package was sold.
    static bool SellPackage(int AMemberID);
    // "次卡设置", the owner's catalogue of packages.
    static void ShowPackages();
    // Shows a table editor until it is closed from its list.
    static void ShowEditForm(TBaseEditForm& AEditForm);
    static void ShowEditForm_Service();
    static void ShowEditForm_Waiter();
    static void ShowEditForm_Goods();
    static void ShowEditForm_MemberLevel();
    // The settings window, without the owner's password; true on OK.
    static bool ShowMemberSetting();
    // A recharge bonus rule, shown with the amounts given (0 and 0 for a new one); on OK they hold the
    // amounts entered.
    static bool Show_DlgPutMoneyRule(int& AAcceptMoney, int& APresentMoney);
    // The card-issuing wizard; the new card's MemberID, or 0 when none was issued. Without a member level
    // the wizard does not open.
    static int NewMember();
    // "会员卡" for member AMemberID; true when the changes were saved.
    static bool ModifyMember(int AMemberID);
    static bool MemberOperate_ReportLossCard(int AMemberID);
    static bool MemberOperate_ChangeCard(int AMemberID);
    // The member's money transactions; false (and nothing shown) for an ID of 0 or less.
    static bool ShowMemberHistory(int AMemberID);
    // The same for the "MemberID" of the current row; false (and nothing shown) when ADataSet has no row.
    static bool ShowMemberHistory_ByDataSet(const TDataSet& ADataSet);
    static bool ShowMemberListForm();
    // "结账" for an open order whose cash time is set; true when it was checked out (or found checked out
    // elsewhere), so that it leaves the open-order list.
    static bool Show_DlgCheckout(TOrder& AOrder);
    // The same for open order AOrderID, read with its lines.
    static bool Show_DlgCheckout_ByOrderID(int AOrderID);
    // The receipt stored with an order; _ByDataSet takes the order of the current row's "OrderID".
    static void Show_DlgBill_ByOrderID(int AOrderID);
    static void Show_DlgBill_ByDataSet(const TDataSet& ADataSet);
    // "重打小票": today's paid orders, to show or print a receipt again.
    static void Show_DlgPaidOrders();
    // The records a restore could not bring over; true when the user keeps the result all the same.
    static bool Show_DlgDatabaseRestoreFinished(const QStringList& AErrorTexts);
};
