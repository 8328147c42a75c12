#pragma once

#include <memory>

#include "widgets/basedlgmod.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCheckOut;
class TOrder;
class TPayMethodPanel;

// "结账": the receipt as it will be printed, the member card presented (or taken back), the small change,
// and the confirmation that writes and prints the checkout.
class TDlgCheckout : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgCheckout(QWidget* AParent = nullptr);
    ~TDlgCheckout() override;

    void Init_ByOrder(TOrder& AOrder);
    TCheckOut& CheckOut() const { return *FCheckOut; }
    void setVisible(bool AVisible) override;

    QPlainTextEdit* MemoBill;
    QLabel* lblCardNo;
    QLabel* lblMemberName;
    QLabel* lblMemberLevelName;
    QLabel* lblIdentityCardType;
    QLabel* lblMobileNumber;
    QLabel* lblIdentityCardNumber;
    QLabel* lblBalance;
    QLabel* lblPoint;
    QLabel* lblCardState;
    QPushButton* btnSwipeCard;
    QPushButton* btnCancelSwipe;
    QLineEdit* EditDiscountedTotalMoney;
    QLineEdit* EditPayByMemberCard;
    QLabel* lblPayByCash1;
    QLineEdit* EditPayByCash1;
    TPayMethodPanel* PayMethodPanel;
    QLabel* lblSmallChange;
    QPushButton* btnSmallChange;
    QLineEdit* EditCashHanded;
    QLineEdit* EditChange;

protected:
    // A card reader types into whatever has the focus: every keystroke is seen here first.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void btnOKClick() override;

private:
    QWidget* NewMemberGroup();
    QWidget* NewPayGroup();
    void RefreshDisplay();
    void ShowMember();
    void SwipeCard();
    void TakeMember(int AMemberID);
    void CancelSwipe();
    void TakeSmallChange();
    void ShowChange();
    void TakePayChoice();
    void PrintReceipt();

    std::unique_ptr<TCheckOut> FCheckOut;
    QChar FFirstChar;
};
