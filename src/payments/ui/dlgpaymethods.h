#pragma once

#include "payments/paymethods.h"
#include "widgets/basedlg.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// "支付方式": the owner renames, hides (and shows again) and adds the methods the tills offer. Each change
// is saved at once and every till reads it at its next payment.
class TDlgPayMethods : public TBaseDlg {
    Q_OBJECT
public:
    explicit TDlgPayMethods(QWidget* AParent = nullptr);

    QListWidget* lstMethods;
    QLineEdit* EditName;
    QPushButton* btnRename;
    QPushButton* btnHide;
    QPushButton* btnAdd;
    QPushButton* btnClose;

private:
    void ShowMethods(int AMethodID);
    void ShowCurrent();
    // The highlighted method; nullptr when none is.
    const TPayMethod* Current() const;
    void Rename();
    void ToggleHidden();
    void Add();
    // Shows the list as saved, the method AMethodID highlighted, or the refusal.
    void Saved(const QString& ARefusal, int AMethodID);

    TPayMethodList FMethods;
};
