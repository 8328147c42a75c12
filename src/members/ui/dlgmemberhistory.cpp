/*
 * Shows one member's transactions in a table and the member's bookings in a second tab. The
 * constructor binds the table to QueryTrans once. InitByMemberID must then be called to caption
 * the window, fill QueryTrans, translate its captions, scroll to the newest row and load the
 * bookings, whose caption becomes the second tab's title.
 */
#include "members/ui/dlgmemberhistory.h"

#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "core/clock.h"
#include "core/format.h"
#include "data/anydbfirebird.h"
#include "members/member.h"
#include "members/memberhistory.h"
#include "members/ui/memberbookings.h"
#include "widgets/datasettablemodel.h"
#include "widgets/launcher.h"

using namespace Qt::StringLiterals;

TDlgMemberHistory::TDlgMemberHistory(QWidget* AParent) : TBaseDlg(AParent) {
    setObjectName(u"DlgMemberHistory"_s);
    Pages = new QTabWidget;
    DBGridTrans = new QTableView;
    DBGridTrans->setMinimumSize(820, 420);
    Pages->addTab(DBGridTrans, u"充值/消费记录"_s);
    MemberBookings = new TMemberBookings;
    Pages->addTab(MemberBookings, QString());
    ContentLayout()->addWidget(Pages);
    TDataSetTableModel::Attach(DBGridTrans, &QueryTrans);
    connect(DBGridTrans, &QTableView::doubleClicked, this, &TDlgMemberHistory::ShowReceipt);
}

// A payment at checkout keeps its order's receipt; recharges and deductions have none.
void TDlgMemberHistory::ShowReceipt() {
    const TField* orderID = QueryTrans.FindField(u"OrderID"_s);
    // No current row, no OrderID column, or an order id of 0 or below opens nothing.
    if (QueryTrans.RecNo() < 0 || !orderID || orderID->AsInteger() <= 0) return;
    TLauncher::Instance().Show_DlgBill_ByOrderID(orderID->AsInteger());
}

void TDlgMemberHistory::InitByMemberID(int AMemberID) {
    TMember member;
    member.LoadByMemberID(*AnyDB, AMemberID);
    setWindowTitle(Format(u"明细记录（会员卡号：%s   会员姓名：%s）"_s, {member.CardNo, member.MemberName}));
    TMemberHistory::Open(*AnyDB, QueryTrans, AMemberID, TClock::Now());
    LangDataSetMan->TranslateDataSet(QueryTrans, u"DlgMemberHistory\\\\QueryTrans"_s);
    DBGridTrans->scrollToBottom();
    MemberBookings->Load(*AnyDB, AMemberID);
    // The tab was added with an empty title and is named only once the bookings are loaded.
    Pages->setTabText(Pages->indexOf(MemberBookings), MemberBookings->Caption());
}
