/*
 * Sets or clears the lost state of the card shown by the look-up panel. The two radio buttons
 * follow the panel's member: whenever QueryMember changes or moves, they show its state, and with
 * no member they are disabled and show normal. OK writes the chosen state and commits. If the
 * write or the commit fails, it rolls back and shows the database's reason.
 */
#include "members/ui/dlgreportlosscard.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "widgets/msgbox.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TDlgReportLossCard::TDlgReportLossCard(QWidget* AParent) : TBaseDlgMemberOperate(AParent) {
    setObjectName(u"DlgReportLossCard"_s);
    setWindowTitle(u"会员卡挂失"_s);
    gbOperation->setTitle(u"当前会员卡状态"_s);
    rbNormal = new QRadioButton(u"正常"_s);
    rbLost = new QRadioButton(u"挂失中,禁止使用"_s);
    OperationLayout()->addWidget(rbNormal);
    OperationLayout()->addWidget(rbLost);
    connect(&QueryMember, &TDataSet::DataChanged, this, &TDlgReportLossCard::ShowCardState);
    connect(&QueryMember, &TDataSet::CurrentChanged, this, &TDlgReportLossCard::ShowCardState);
    // Called once so the buttons start in step with QueryMember before its first change.
    ShowCardState();
}

void TDlgReportLossCard::ShowCardState() {
    const bool shown = CurrentMemberID() != 0;
    (shown && ShownMember().IsLost ? rbLost : rbNormal)->setChecked(true);
    rbNormal->setEnabled(shown);
    rbLost->setEnabled(shown);
}

void TDlgReportLossCard::btnOKClick() {
    const int memberID = CurrentMemberID();
    if (memberID == 0) {
        EditCardCode->setFocus();
        return;
    }
    // A card deleted meanwhile changes no row and stays deleted; a refused write is told, not passed off as
    // done.
    const bool updated = TMember::T_UpdateIsLost(*AnyDB, memberID, rbLost->isChecked());
    // The commit is tried only when the update reported no error. The error text is read before
    // the rollback, so the rollback cannot replace it.
    if ((!updated && !AnyDB->LastError().isEmpty()) || !AnyDB->CommitTrans()) {
        const QString reason = AnyDB->LastErrorExplained();
        AnyDB->RollbackTrans();
        MsgBox->Show(this, reason, MB_ICONERROR, QString());
        return;
    }
    accept();
}
