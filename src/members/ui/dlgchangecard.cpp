/*
 * Moves the member shown by the look-up panel onto a new card while keeping its balance, points
 * and history. The cashier swipes the new card's code and types its number, or fills both from the
 * step wizard. OK asks TCardChange whether that pair is refused. When it is not, the change is
 * written under the cashier's name and the current time, and the dialog closes only if the write
 * succeeds.
 */
#include "members/ui/dlgchangecard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

#include "core/clock.h"
#include "data/anydbfirebird.h"
#include "members/cardchange.h"
#include "members/ui/dlgchangecardstep.h"
#include "model/sys.h"
#include "widgets/modalrunner.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TDlgChangeCard::TDlgChangeCard(QWidget* AParent) : TBaseDlgMemberOperate(AParent) {
    setObjectName(u"DlgChangeCard"_s);
    setWindowTitle(u"换卡补卡"_s);
    gbOperation->setTitle(u"换成新会员卡"_s);
    EditNewCardCode = new TSwipeCardEdit;
    EditNewCardNo = new TSwipeCardEdit;
    btnWizard = new QPushButton(u"换卡向导"_s);
    btnWizard->setFlat(true);
    btnWizard->setAutoDefault(false);
    btnWizard->setStyleSheet(u"color: blue; text-decoration: underline"_s);
    auto* form = new QFormLayout;
    form->addRow(u"新的磁卡ID卡编码（请刷卡）"_s, EditNewCardCode);
    form->addRow(u"新的会员卡号（键盘输入）"_s, EditNewCardNo);
    form->addRow(QString(), btnWizard);
    OperationLayout()->addLayout(form);
    connect(btnWizard, &QPushButton::clicked, this, &TDlgChangeCard::btnWizardClick);
}

void TDlgChangeCard::btnWizardClick() {
    TDlgChangeCardStep wizard(this);
    // A cancelled wizard leaves both boxes as they were; only an accepted one overwrites them.
    if (TModalRunner::Exec(wizard) != QDialog::Accepted) return;
    EditNewCardCode->setText(wizard.EditCardCode->text());
    EditNewCardNo->setText(wizard.EditCardNo->text());
}

void TDlgChangeCard::btnOKClick() {
    if (CurrentMemberID() == 0) {
        EditCardCode->setFocus();
        return;
    }
    const QString code = EditNewCardCode->CardCode();
    const QString cardNo = EditNewCardNo->text();
    // Refused returns the name of the column at fault, or empty when the change may go. The two
    // known names move focus to their box; any other refusal only stops the change.
    const QString refused = TCardChange::Refused(*AnyDB, ShownMember(), code, cardNo);
    if (refused == u"CardCode"_s) {
        EditNewCardCode->setFocus();
    } else if (refused == u"CardNo"_s) {
        EditNewCardNo->setFocus();
    }
    if (refused.isEmpty() &&
        TCardChange::Change(*AnyDB, CurrentMemberID(), code, cardNo, Sys->CashierName, TClock::Now()))
        accept();
}
