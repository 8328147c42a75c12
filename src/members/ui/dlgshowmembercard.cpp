#include "members/ui/dlgshowmembercard.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "data/anydbfirebird.h"
#include "members/memberlookup.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TDlgShowMemberCard::TDlgShowMemberCard(QWidget* AParent) : TBaseDlgMemberOperate(AParent) {
    setObjectName(u"DlgShowMemberCard"_s);
    setWindowTitle(u"出示会员卡"_s);
    gbOperation->hide();
}

void TDlgShowMemberCard::InitByMemberID(int AMemberID) {
    FMemberID = AMemberID;
    EditCardCode->setFocus();
    if (AMemberID > 0) TMemberLookup::OpenByMemberID(*AnyDB, QueryMember, AMemberID);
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

void TDlgShowMemberCard::showEvent(QShowEvent* AEvent) {
    TBaseDlgMemberOperate::showEvent(AEvent);
    if (!FFirstChar.isNull()) TypeInto(EditCardCode, QString(FFirstChar));
}
