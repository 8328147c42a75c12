#pragma once

#include "members/cardpassword.h"
#include "members/ui/basedlgmemberoperate.h"

// "出示会员卡": checkout's way to pick the paying member. The look-up pages stay visible so the cashier can
// switch to another member, and any key typed outside the boxes starts a look-up, so a swipe works
// wherever the focus is. OK gives exactly the member shown, or nobody (a guest); a card that may not pay,
// or whose password is not given, is refused and the window stays open.
class TDlgShowMemberCard : public TBaseDlgMemberOperate {
    Q_OBJECT
public:
    explicit TDlgShowMemberCard(QWidget* AParent = nullptr);

    void InitByMemberID(int AMemberID) override;
    // "购买次卡" for the member shown, who then holds the package at this checkout.
    QPushButton* btnSellPackage;
    void btnSellPackageClick();
    // The first character the cashier typed before the dialog opened; a null character for none.
    QChar FFirstChar;

    void setVisible(bool AVisible) override;

protected:
    void btnOKClick() override;
    void FocusAfterCardFound() override;
    void FocusAfterKeywordSearch(bool AChosen) override;
    bool PreviewKey(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    static void TypeInto(QLineEdit* ABox, const QString& AText);

    TCardPassword FPassword;
};
