/*
 * Asks for the two rates of one special discount, each in an editable box that offers the usual
 * rates. Closing either box's list moves the focus to OK. OK checks the boxes in turn with
 * ReadTypedNumber and stops at the first one it refuses. The caller then reads both rates through
 * Discount1 and Discount2, where text that cannot be read counts as 0.
 */
#include "members/ui/dlgspecialdiscount.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "core/format.h"
#include "core/messagesink.h"
#include "core/typednumber.h"
#include "widgets/msgbox.h"
#include "widgets/noskinlabel.h"
#include "widgets/suggestionbox.h"

using namespace Qt::StringLiterals;

namespace {

// An editable drop-down of the usual rates that reports when its list closes, however it was closed.
class TRateComboBox : public QComboBox {
public:
    explicit TRateComboBox(std::function<void()> AOnCloseUp) : FOnCloseUp(std::move(AOnCloseUp)) {
        MakeSuggestionBox(this, {u"1.00"_s, u"0.90"_s, u"0.80"_s, u"0.70"_s});
    }

    void hidePopup() override {
        QComboBox::hidePopup();
        FOnCloseUp();
    }

private:
    std::function<void()> FOnCloseUp;
};

// Surrounding spaces are dropped before parsing, so " 0.85 " gives 0.85; an empty box, "abc", or
// text that parses to infinity or NaN gives 0.
double RateOf(const QComboBox* ABox) {
    bool ok = false;
    const double value = ABox->currentText().trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

}  // namespace

TDlgSpecialDiscount::TDlgSpecialDiscount(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgSpecialDiscount"_s);
    setWindowTitle(u"特殊类别折扣率"_s);
    EditTypeName = new QLineEdit;
    EditTypeName->setReadOnly(true);
    // Both boxes share this callback: picking a rate from either list puts the focus on OK, so
    // Enter then presses it.
    const auto focusOK = [this] { btnOK->setFocus(); };
    cboDiscount1 = new TRateComboBox(focusOK);
    cboDiscount2 = new TRateComboBox(focusOK);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"特殊类别"_s), 0, 0);
    grid->addWidget(EditTypeName, 0, 1);
    grid->addWidget(new QLabel(u"卡里有钱时的折扣率"_s), 1, 0);
    grid->addWidget(cboDiscount1, 1, 1);
    grid->addWidget(new QLabel(u"卡里没钱时的折扣率"_s), 2, 0);
    grid->addWidget(cboDiscount2, 2, 1);
    auto* note =
        new TNoSkinLabel(u"1.00表示不打折\n0.90表示打9折\n0.80表示打8折\n0.70表示打7折\n0.00表示免费"_s);
    note->setObjectName(u"lblNote"_s);
    grid->addWidget(note, 0, 2, 3, 1);
    ContentLayout()->addLayout(grid);
    cboDiscount1->setFocus();
}

void TDlgSpecialDiscount::Init(const QString& ATypeKindName, double ADiscount1, double ADiscount2) {
    EditTypeName->setText(ATypeKindName);
    // Two decimals, so 0.9 shows as 0.90 and matches the entries in the list.
    cboDiscount1->setEditText(Format(u"%.2f"_s, {ADiscount1}));
    cboDiscount2->setEditText(Format(u"%.2f"_s, {ADiscount2}));
}

void TDlgSpecialDiscount::btnOKClick() {
    const std::pair<QComboBox*, QString> boxes[] = {{cboDiscount1, u"卡里有钱时的折扣率"_s},
                                                    {cboDiscount2, u"卡里没钱时的折扣率"_s}};
    // Boxes are checked in screen order. The first refused one gets the message, has its text
    // selected and takes the focus, and the dialog stays open, so later boxes are not checked
    // until it is corrected.
    for (const auto& [box, name] : boxes) {
        const TTypedNumber rate = ReadTypedNumber(box->currentText(), name, MaxRate);
        if (rate.Accepted()) continue;
        MsgBox->Show(this, rate.Error, MB_ICONERROR, QString());
        box->lineEdit()->selectAll();
        box->setFocus();
        return;
    }
    accept();
}

double TDlgSpecialDiscount::Discount1() const {
    return RateOf(cboDiscount1);
}

double TDlgSpecialDiscount::Discount2() const {
    return RateOf(cboDiscount2);
}
