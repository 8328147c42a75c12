#pragma once

#include "members/member.h"
#include "widgets/basedlgmod.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class TMemberInfoPage;
class TValidityPage;
class TSwipeCardEdit;

// "会员卡": the holder's data of an issued card. The card number, balance and points are shown only; they
// change through card change, recharge and checkout.
class TDlgModifyMember : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgModifyMember(QWidget* AParent = nullptr);

    // Reads the member; false when it is not there.
    bool BindMemberID(int AMemberID);

    TSwipeCardEdit* EditCardCode;
    QLineEdit* EditCardNo;
    QLineEdit* EditMemberName;
    QComboBox* cbMemberLevel;
    QLineEdit* EditPoint;
    QLineEdit* EditBalance;
    QRadioButton* rbNormal;
    QRadioButton* rbLost;
    TMemberInfoPage* PageInfo;
    TValidityPage* PageValidity;
    QLineEdit* EditAppendEmp;
    QLineEdit* EditAppendDateTime;

protected:
    void btnOKClick() override;

private:
    QWidget* CreateCardGroup();
    QWidget* CreateMoneyGroup();
    QWidget* CreateLostGroup();
    QWidget* CreateInfoPages();
    void FocusRefusedBox(const QString& AColumn);

    int FMemberID = 0;
    TMember FMember;
};
