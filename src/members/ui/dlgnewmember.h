#pragma once

#include "members/member.h"
#include "widgets/basedlgsteps.h"

class QComboBox;
class QLineEdit;
class TMemberInfoPage;
class TValidityPage;
class TSwipeCardEdit;

// "发放会员卡": the card is swiped first (a code another member holds goes no further), then the member's
// data are entered and saved as a new card.
class TDlgNewMember : public TBaseDlgSteps {
    Q_OBJECT
public:
    explicit TDlgNewMember(QWidget* AParent = nullptr);

    // The card saved; 0 until then.
    int NewMemberID() const { return FMember.MemberID; }

    TSwipeCardEdit* EditCardCode1;
    QLineEdit* EditCardCode;
    QLineEdit* EditCardNo;
    QLineEdit* EditMemberName;
    QComboBox* cbMemberLevel;
    QLineEdit* EditPwd;
    QPushButton* btnPwd;
    TMemberInfoPage* PageInfo;
    TValidityPage* PageValidity;

    void btnPwdClick();

protected:
    void btnFinishClick() override;

private:
    QWidget* CreateSwipePage();
    QWidget* CreateMemberPage();
    void StartNewCard();
    void LeavingSwipePage(bool& AAllowChange);
    void EnteredMemberPage();
    void FocusRefusedBox(const QString& AColumn);

    TMember FMember;
    bool IsSwipedCard = false;
};
