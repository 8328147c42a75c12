#pragma once

#include "data/dataset/dataset.h"
#include "members/member.h"
#include "widgets/basedlgmod.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TSwipeCardEdit;

// The frame of every dialog that works on one member (recharge, deduction, loss report, card change):
// pages to find the member by card or keyword, the member found, and the dialog's own operation group.
// Opened for a given member, the look-up pages are hidden.
class TBaseDlgMemberOperate : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TBaseDlgMemberOperate(QWidget* AParent = nullptr);

    // A member above 0 is loaded at once and the look-up pages are hidden; otherwise the card box waits.
    virtual void InitByMemberID(int AMemberID);
    // 0 while no member is shown.
    int CurrentMemberID() const;
    // The record of the member shown, as read.
    TMember ShownMember() const;
    // True, after telling the cashier why, when the card shown may not pay, be recharged or have money
    // deducted.
    bool ShownCardRefused();
    // The member shown: its row is QueryMember's current row.
    TDataSet QueryMember;

    QTabWidget* pcLookup;
    TSwipeCardEdit* EditCardCode;
    QPushButton* btnSwipeOK;
    QLineEdit* EditKey;
    QPushButton* btnFind;
    QGroupBox* gbMember;
    QLineEdit* EditCardNo;
    QLineEdit* EditMemberName;
    QLineEdit* EditMemberLevel;
    QLineEdit* EditBalance;
    QLineEdit* EditPoint;
    QLineEdit* EditCardState;
    QLineEdit* EditMemberRemarks;
    QPushButton* btnHistory;
    QGroupBox* gbOperation;

    void btnSwipeOKClick();
    void btnFindClick();
    // The transactions of the member shown; nothing while none is.
    void btnHistoryClick();

protected:
    // Where a derived dialog puts the controls of its operation.
    QVBoxLayout* OperationLayout() const { return FOperationLayout; }
    // After a member was found: the member-card dialog sends the focus elsewhere.
    virtual void FocusAfterCardFound();
    virtual void FocusAfterKeywordSearch(bool AChosen);
    // A key the dialog previews before any control; true when it was handled.
    virtual bool PreviewKey(QKeyEvent* AEvent);
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

    int FMemberID = 0;

private:
    QWidget* CreateLookupPages();
    QGroupBox* CreateMemberGroup();
    void DisplayMember();
    // Zero, one or several members came back: tells the cashier, or lets them choose; true when one is shown.
    bool SettleMatches(bool AOpened, QLineEdit* ABox);
    bool RefusedAsUnsearchable(QLineEdit* ABox, const QString& ACaption);

    QVBoxLayout* FOperationLayout;
};
