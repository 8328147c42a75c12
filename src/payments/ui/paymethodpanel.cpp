/*
 * Lets the cashier choose how a bill is paid. It offers one checkable button for each shown
 * method, with F1 to F12 as keys for the first twelve. It also offers an optional second method
 * and amount, plus a reference number. Button IDs and combo rows are both indexes into FShown, the
 * methods SetMethods last showed. Choice collects the current state. ChosenShares rereads the
 * methods and asks TPaymentSplit to split the amount due; on a refusal it shows the message and
 * moves focus to the box named. Every change in these controls emits ChoiceChanged.
 */
#include "payments/ui/paymethodpanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "core/messagesink.h"
#include "data/anydb.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

// F1 to F12 choose the methods in their order.
constexpr int MaxKeyedMethods = 12;

}  // namespace

TPayMethodPanel::TPayMethodPanel(QWidget* AParent)
    : QWidget(AParent), FButtons(new QButtonGroup(this)), FMethodRow(new QHBoxLayout) {
    setObjectName(u"PayMethodPanel"_s);
    // The method chosen must stand out at a glance: money taken by the wrong method puts the drawer out.
    setStyleSheet(
        u"QPushButton:checked { background-color: #2f6fbf; color: white; font-weight: bold;"
        " border: 1px solid #1f4f8f; border-radius: 3px; padding: 4px; }"_s);
    chkSecond = new QCheckBox(u"分两种方式支付"_s);
    // These controls take focus only on a click, not by Tab.
    chkSecond->setFocusPolicy(Qt::ClickFocus);
    cboSecondMethod = new QComboBox;
    cboSecondMethod->setFocusPolicy(Qt::ClickFocus);
    EditSecondAmount = new QLineEdit;
    EditSecondAmount->setFocusPolicy(Qt::ClickFocus);
    EditRefNo = new QLineEdit;
    EditRefNo->setFocusPolicy(Qt::ClickFocus);
    EditRefNo->setPlaceholderText(u"扫码或输入"_s);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(FMethodRow);
    form->addRow(chkSecond);
    form->addRow(TPaymentSplit::SecondMethodBox, cboSecondMethod);
    form->addRow(TPaymentSplit::SecondAmountBox, EditSecondAmount);
    form->addRow(TPaymentSplit::RefNoBox, EditRefNo);
    for (int key = 0; key < MaxKeyedMethods; ++key) {
        // Shortcuts work across the whole window, so the F-keys work wherever focus is. Key k
        // chooses the method at index k, and ChooseMethod ignores an index that has no button.
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key(Qt::Key_F1 + key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { ChooseMethod(key); });
    }
    connect(FButtons, &QButtonGroup::idClicked, this, &TPayMethodPanel::ChooseMethod);
    connect(chkSecond, &QCheckBox::toggled, this, &TPayMethodPanel::ShowSecond);
    connect(cboSecondMethod, &QComboBox::currentIndexChanged, this, &TPayMethodPanel::ChoiceChanged);
    connect(EditSecondAmount, &QLineEdit::textChanged, this, &TPayMethodPanel::ChoiceChanged);
    connect(EditRefNo, &QLineEdit::textChanged, this, &TPayMethodPanel::ChoiceChanged);
    // Sets the second method's controls to match the unchecked box.
    ShowSecond();
}

void TPayMethodPanel::SetMethods(const TPayMethodList& AMethods) {
    // FShown is kept because button IDs and combo rows index into it.
    FShown = AMethods.Shown();
    // The old buttons are deleted before the new ones are made; a deleted button leaves its group
    // by itself.
    qDeleteAll(MethodButtons);
    MethodButtons.clear();
    for (int i = 0; i < FShown.size(); ++i) {
        // Only the first MaxKeyedMethods buttons show their key.
        const QString key = i < MaxKeyedMethods ? u"F%1 "_s.arg(i + 1) : QString();
        auto* button = new QPushButton(key + FShown[i].MethodName);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::ClickFocus);
        FButtons->addButton(button, i);
        FMethodRow->addWidget(button);
        MethodButtons << button;
    }
    cboSecondMethod->clear();
    for (const TPayMethod& method : FShown) cboSecondMethod->addItem(method.MethodName, method.MethodID);
    // The second method starts on the second method shown, so it differs from the first method
    // chosen below. With only one method shown, the two are the same.
    cboSecondMethod->setCurrentIndex(FShown.size() > 1 ? 1 : 0);
    ChooseMethod(0);
}

// The second method offered is never the one just chosen: the first other one takes its place.
void TPayMethodPanel::ChooseMethod(int AIndex) {
    if (AIndex < 0 || AIndex >= MethodButtons.size()) return;
    // Example: choosing index 0 while the combo also shows index 0 moves the combo to 1. Choosing
    // 2 while the combo shows 2 moves it to 0.
    MethodButtons[AIndex]->setChecked(true);
    if (cboSecondMethod->currentIndex() == AIndex && FShown.size() > 1)
        cboSecondMethod->setCurrentIndex(AIndex == 0 ? 1 : 0);
    emit ChoiceChanged();
}

void TPayMethodPanel::ShowSecond() {
    cboSecondMethod->setEnabled(chkSecond->isChecked());
    EditSecondAmount->setEnabled(chkSecond->isChecked());
    emit ChoiceChanged();
}

void TPayMethodPanel::LoadMethods(TAnyDB& ADB) {
    FMethods.LoadFromDB(ADB);
    ADB.CommitTrans();
    SetMethods(FMethods);
}

std::optional<TPayShares> TPayMethodPanel::ChosenShares(TAnyDB& ADB, double ADue) {
    // The methods are reread before splitting, so a method hidden or changed since the panel was
    // filled is judged by the list as it stands now.
    FMethods.LoadFromDB(ADB);
    ADB.CommitTrans();
    const TPaySplit split = TPaymentSplit::Split(ADue, Choice(), FMethods);
    if (split.Accepted()) return split.Shares;
    ShowRefusal(split, FMethods);
    return std::nullopt;
}

TPayChoice TPayMethodPanel::Choice() const {
    TPayChoice choice;
    const int chosen = FButtons->checkedId();
    // With no button checked, MethodID keeps TPayChoice's default.
    if (chosen >= 0 && chosen < FShown.size()) choice.MethodID = FShown[chosen].MethodID;
    if (chkSecond->isChecked()) {
        choice.SecondMethodID = cboSecondMethod->currentData().toInt();
        // The amount is passed on as typed, and TPaymentSplit judges it.
        choice.SecondAmount = EditSecondAmount->text();
    }
    choice.RefNo = EditRefNo->text();
    return choice;
}

void TPayMethodPanel::ShowRefusal(const TPaySplit& ASplit, const TPayMethodList& AMethodsNow) {
    MsgBox->Show(window(), ASplit.Error, MB_ICONWARNING, QString());
    // A refusal about a method rebuilds the buttons from the current list, which also returns the
    // choice to the first method.
    if (ASplit.Box == TPaymentSplit::MethodBox || ASplit.Box == TPaymentSplit::SecondMethodBox)
        SetMethods(AMethodsNow);
    FocusBox(ASplit.Box);
}

void TPayMethodPanel::FocusBox(const QString& ABox) {
    if (ABox == TPaymentSplit::SecondMethodBox) {
        cboSecondMethod->setFocus();
        return;
    }
    // MethodBox, or any box this panel lacks, leaves focus on the checked method button.
    QLineEdit* box = ABox == TPaymentSplit::SecondAmountBox ? EditSecondAmount
                     : ABox == TPaymentSplit::RefNoBox      ? EditRefNo
                                                            : nullptr;
    if (!box) {
        if (QPushButton* checked = qobject_cast<QPushButton*>(FButtons->checkedButton())) checked->setFocus();
        return;
    }
    box->selectAll();
    box->setFocus();
}
