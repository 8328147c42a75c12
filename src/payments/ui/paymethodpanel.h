#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "payments/paymethods.h"
#include "payments/paysplit.h"

class QButtonGroup;
class TAnyDB;
class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

// The choice of how money is paid, for every window that takes money: one button per method the shop
// shows (F1, F2, ... choose them from the keyboard), a second method taking a typed part, and the
// reference number typed or scanned. The boxes take the focus only when clicked, so that a card reader
// typing into the window still reaches it.
class TPayMethodPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPayMethodPanel(QWidget* AParent = nullptr);

    // Shows the methods of AMethods, the first one chosen.
    void SetMethods(const TPayMethodList& AMethods);
    // Reads the shop's methods and shows them, for a window that takes money outside checkout.
    void LoadMethods(TAnyDB& ADB);
    TPayChoice Choice() const;
    // ADue split as chosen, the methods read again first: one hidden at another till since the window
    // opened is refused. None, after telling the cashier why, when the split was refused.
    std::optional<TPayShares> ChosenShares(TAnyDB& ADB, double ADue);
    // The methods as last read, to name them.
    const TPayMethodList& Methods() const { return FMethods; }
    // Tells the cashier why ASplit was refused; a method refused is chosen again among AMethodsNow, a box
    // refused gets the focus with its text selected.
    void ShowRefusal(const TPaySplit& ASplit, const TPayMethodList& AMethodsNow);

    QList<QPushButton*> MethodButtons;
    QCheckBox* chkSecond;
    QComboBox* cboSecondMethod;
    QLineEdit* EditSecondAmount;
    QLineEdit* EditRefNo;

signals:
    void ChoiceChanged();

private:
    void ChooseMethod(int AIndex);
    void ShowSecond();
    void FocusBox(const QString& ABox);

    QButtonGroup* FButtons;
    QHBoxLayout* FMethodRow;
    QList<TPayMethod> FShown;
    TPayMethodList FMethods;
};
