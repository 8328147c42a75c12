#pragma once

#include <QString>
#include <QStringList>

class TDataSet;

// How a window opens a window of another subsystem without including it. The program's launcher
// (TUIMan in app/) implements this and is installed with the global objects; a window calls
// TLauncher::Instance().Show_DlgOrder(...) where it would call TUIMan. A new launcher operation that
// windows need goes here as a pure virtual and into TUIMan.
class TLauncher {
public:
    virtual ~TLauncher() = default;

    virtual bool ShowLogin(QString& ACashierName) = 0;
    virtual bool InputBossPwd() = 0;
    virtual bool InputNewPassword_Twice(QString& ANewPwd) = 0;
    virtual bool Show_DlgOrder(int& AOrderID, bool& IsCheckOut) = 0;
    virtual bool Show_DlgOrder_ForBooking(int& AOrderID, bool& IsCheckOut, const QStringList& AServiceNames,
                                          const QString& AWaiterName) = 0;
    virtual bool Show_DlgCheckout_ByOrderID(int AOrderID) = 0;
    virtual bool ShowMemberCard(int& AMemberID, QChar AFirstChar) = 0;
    virtual bool MemberOperate_PutMoney(int AMemberID) = 0;
    virtual bool DeductMoney_ByMemberID(int AMemberID) = 0;
    virtual bool SellPackage(int AMemberID) = 0;
    virtual bool Show_DlgPutMoneyRule(int& AAcceptMoney, int& APresentMoney) = 0;
    virtual int NewMember() = 0;
    virtual bool ModifyMember(int AMemberID) = 0;
    virtual bool MemberOperate_ReportLossCard(int AMemberID) = 0;
    virtual bool MemberOperate_ChangeCard(int AMemberID) = 0;
    virtual bool ShowMemberHistory(int AMemberID) = 0;
    virtual bool ShowMemberHistory_ByDataSet(const TDataSet& ADataSet) = 0;
    virtual void Show_DlgBill_ByOrderID(int AOrderID) = 0;
    virtual bool Show_DlgDatabaseRestoreFinished(const QStringList& AErrorTexts) = 0;

    // The installed launcher; installing nullptr removes it. A window asks only after start-up.
    static TLauncher& Instance();
    static void Install(TLauncher* ALauncher);
};
