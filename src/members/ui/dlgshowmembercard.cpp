#include "members/ui/dlgshowmembercard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "data/anydbfirebird.h"
#include "members/memberlookup.h"
#include "members/ui/dlgcardpassword.h"
#include "model/sys.h"
#include "widgets/launcher.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TDlgShowMemberCard::TDlgShowMemberCard(QWidget* AParent) : TBaseDlgMemberOperate(AParent), FPassword(*Sys) {
    setObjectName(u"DlgShowMemberCard"_s);
    setWindowTitle(u"出示会员卡"_s);
    gbOperation->hide();
    btnSellPackage = new QPushButton(u"购买次卡"_s);
    btnSellPackage->setAutoDefault(false);
    static_cast<QFormLayout*>(gbMember->layout())->addRow(QString(), btnSellPackage);
    connect(btnSellPackage, &QPushButton::clicked, this, &TDlgShowMemberCard::btnSellPackageClick);
}

// The sale may have paid from the balance: the member is read again.
void TDlgShowMemberCard::btnSellPackageClick() {
    const int memberID = CurrentMemberID();
    if (memberID <= 0) {
        EditCardCode->setFocus();
        return;
    }
    if (TLauncher::Instance().SellPackage(memberID))
        TMemberLookup::OpenByMemberID(*AnyDB, QueryMember, memberID);
}

void TDlgShowMemberCard::InitByMemberID(int AMemberID) {
    FMemberID = AMemberID;
    EditCardCode->setFocus();
    if (AMemberID > 0) TMemberLookup::OpenByMemberID(*AnyDB, QueryMember, AMemberID);
}

// The member the checkout holds already was opened when it was presented: its password is not asked again.
void TDlgShowMemberCard::btnOKClick() {
    const TMember card = ShownMember();
    if (card.MemberID > 0 && (ShownCardRefused() || (card.MemberID != FMemberID &&
                                                     !TDlgCardPassword::Open(this, FPassword, card)))) {
        EditCardCode->setFocus();
        return;
    }
    accept();
}

void TDlgShowMemberCard::FocusAfterCardFound() {
    EditCardNo->setFocus();
}

void TDlgShowMemberCard::FocusAfterKeywordSearch(bool AChosen) {
    (AChosen ? EditCardNo : EditKey)->setFocus();
}

void TDlgShowMemberCard::TypeInto(QLineEdit* ABox, const QString& AText) {
    ABox->setFocus();
    ABox->setText(AText);
    ABox->setCursorPosition(int(AText.size()));
}

bool TDlgShowMemberCard::PreviewKey(QKeyEvent* AEvent) {
    if (TBaseDlgMemberOperate::PreviewKey(AEvent)) return true;
    if (EditCardCode->hasFocus() || EditKey->hasFocus() || AEvent->text().isEmpty() ||
        !AEvent->text()[0].isPrint())
        return false;
    TypeInto(pcLookup->currentIndex() == 0 ? static_cast<QLineEdit*>(EditCardCode) : EditKey, AEvent->text());
    return true;
}

bool TDlgShowMemberCard::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AEvent->type() == QEvent::FocusOut && AWatched == EditKey && !EditKey->text().isEmpty())
        QMetaObject::invokeMethod(btnFind, &QPushButton::click, Qt::QueuedConnection);
    return TBaseDlgMemberOperate::eventFilter(AWatched, AEvent);
}

// The character is put in once showing is over: showing hands the focus to the card box as if tabbed into,
// which selects its text, and the reader's next character would replace the first.
void TDlgShowMemberCard::setVisible(bool AVisible) {
    const bool showing = AVisible && !isVisible();
    TBaseDlgMemberOperate::setVisible(AVisible);
    if (showing && !FFirstChar.isNull()) TypeInto(EditCardCode, QString(FFirstChar));
}
