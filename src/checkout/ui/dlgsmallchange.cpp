/*
 * Lets the cashier set either the cash to charge or the amount waived, picked from suggestions or
 * typed, and keeps the other box as its complement against the cash due. Bind must run before
 * showing: it fills both suggestion lists from the cash due and sets both boxes. On OK the three
 * texts go to TSmallChange::Refusal, and SmallChange computes the waiver from the due text and the
 * charge text.
 */
#include "checkout/ui/dlgsmallchange.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "checkout/smallchange.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "widgets/msgbox.h"
#include "widgets/suggestionbox.h"

using namespace Qt::StringLiterals;

TDlgSmallChange::TDlgSmallChange(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgSmallChange"_s);
    setWindowTitle(u"抹零取整"_s);
    auto* group = new QGroupBox(u"手动"_s);
    auto* form = new QFormLayout(group);
    EditOldMoney = new QLineEdit;
    EditOldMoney->setReadOnly(true);
    cboNewMoney = NewSuggestionBox();
    cboSmallChange = NewSuggestionBox();
    form->addRow(u"原始金额"_s, EditOldMoney);
    form->addRow(u"实收金额"_s, cboNewMoney);
    form->addRow(u"抹掉零头"_s, cboSmallChange);
    ContentLayout()->addWidget(group);
    cboNewMoney->setFocus();
    // Only what the cashier changes echoes into the other box; the program's own changes do not.
    connect(cboNewMoney, &QComboBox::currentTextChanged, this, &TDlgSmallChange::NewMoneyChanged);
    connect(cboSmallChange, &QComboBox::currentTextChanged, this, &TDlgSmallChange::SmallChangeChanged);
}

void TDlgSmallChange::Bind(double AOldMoney, double ANewMoney) {
    FOldMoney = AOldMoney;
    // The lists are cleared first so that a second Bind does not append to the first offers.
    cboSmallChange->clear();
    cboSmallChange->addItems(TSmallChange::SmallChangeOffers(AOldMoney));
    cboNewMoney->clear();
    cboNewMoney->addItems(TSmallChange::NewMoneyOffers(AOldMoney));
    EditOldMoney->setText(MoneyText(AOldMoney));
    // Bind(103.50, 100.00) puts 100.00 in the charge box and 3.50 in the waived box.
    cboNewMoney->setCurrentText(MoneyText(ANewMoney));
    cboSmallChange->setCurrentText(MoneyText(AOldMoney - ANewMoney));
}

double TDlgSmallChange::SmallChange() const {
    return TSmallChange::Waived(EditOldMoney->text(), cboNewMoney->currentText());
}

void TDlgSmallChange::NewMoneyChanged(const QString& AText) {
    // The waived box becomes what TSmallChange::Complement derives from the due amount and the
    // typed charge.
    if (cboNewMoney->hasFocus())
        cboSmallChange->setCurrentText(TSmallChange::Complement(EditOldMoney->text().toDouble(), AText));
}

void TDlgSmallChange::SmallChangeChanged(const QString& AText) {
    if (cboSmallChange->hasFocus()) cboNewMoney->setCurrentText(TSmallChange::Complement(FOldMoney, AText));
}

void TDlgSmallChange::btnOKClick() {
    const QString refusal = TSmallChange::Refusal(EditOldMoney->text(), cboNewMoney->currentText(),
                                                  cboSmallChange->currentText());
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    MsgBox->Show(this, refusal, MB_ICONERROR, QString());
    // On a refusal the focus returns to the charge box with its text selected, so the cashier
    // retypes the charge rather than the waiver.
    cboNewMoney->setFocus();
    cboNewMoney->lineEdit()->selectAll();
}
