/*
 * Builds the shared quantity dialog: a group with read-only name, price and amount boxes, and an
 * editable quantity box with arrow buttons beside it. Any change to the quantity or price text
 * recomputes the amount. Bind fills the name and price from a catalogue row and resets the
 * quantity to 1. Quantity text is judged by TOrderEditor::ReadOutQty, both for the amount shown
 * and for whether OK may close the dialog.
 */
#include "orders/ui/dlgoutqty.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/format.h"
#include "core/messagesink.h"
#include "data/dataset/dataset.h"
#include "orders/ordereditor.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

QLineEdit* NewReadOnlyEdit() {
    auto* edit = new QLineEdit;
    edit->setReadOnly(true);
    return edit;
}

// Text that does not parse counts as 0, so the amount shows 0.00 instead of failing.
double NumberOf(const QLineEdit* AEdit) {
    bool ok = false;
    const double value = AEdit->text().toDouble(&ok);
    return ok ? value : 0;
}

QToolButton* NewArrowButton(Qt::ArrowType AArrow) {
    auto* button = new QToolButton;
    button->setArrowType(AArrow);
    // Auto-repeat keeps stepping while an arrow is held; NoFocus leaves the keyboard focus in the
    // quantity box.
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

TDlgOutQty::TDlgOutQty(const QString& ACaption, const QString& AGroupTitle, const QString& ANameLabel,
                       const QString& AQtyLabel, QWidget* AParent)
    : TBaseDlgMod(AParent), FQtyLabel(AQtyLabel) {
    setWindowTitle(ACaption);
    FEditName = NewReadOnlyEdit();
    EditOutPrice = NewReadOnlyEdit();
    EditOutQty = new QLineEdit(u"1"_s);
    EditMoney = NewReadOnlyEdit();

    auto* group = new QGroupBox(AGroupTitle);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(ANameLabel), 0, 0);
    grid->addWidget(FEditName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(u"单价"_s), 1, 0);
    grid->addWidget(EditOutPrice, 1, 1);
    grid->addWidget(new QLabel(u"元"_s), 1, 2);
    grid->addWidget(new QLabel(AQtyLabel), 2, 0);
    grid->addLayout(NewQtyWithUpDown(), 2, 1);
    grid->addWidget(new QLabel(u"金额"_s), 3, 0);
    grid->addWidget(EditMoney, 3, 1);
    grid->addWidget(new QLabel(u"元"_s), 3, 2);
    ContentLayout()->addWidget(group);

    // Both boxes feed the amount. The price box changes only through Bind, and those setText calls
    // fire textChanged too.
    connect(EditOutQty, &QLineEdit::textChanged, this, &TDlgOutQty::UpdateMoney);
    connect(EditOutPrice, &QLineEdit::textChanged, this, &TDlgOutQty::UpdateMoney);
    // Run once for the starting text; the price is still empty, so the amount reads 0.00 until
    // Bind.
    UpdateMoney();
    EditOutQty->setFocus();
    EditOutQty->selectAll();
}

QLayout* TDlgOutQty::NewQtyWithUpDown() {
    auto* up = NewArrowButton(Qt::UpArrow);
    auto* down = NewArrowButton(Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, [this] { StepQty(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepQty(-1); });
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(EditOutQty);
    row->addLayout(arrows);
    return row;
}

double TDlgOutQty::OutQty() const {
    return ReadQty().Value;
}

TTypedNumber TDlgOutQty::ReadQty() const {
    return TOrderEditor::ReadOutQty(EditOutQty->text(), FQtyLabel);
}

void TDlgOutQty::btnOKClick() {
    const TTypedNumber qty = ReadQty();
    if (qty.Accepted()) {
        accept();
        return;
    }
    // The box's text is selected again so that the next typing replaces it.
    MsgBox->Show(this, qty.Error, MB_ICONWARNING, QString());
    EditOutQty->selectAll();
    EditOutQty->setFocus();
}

void TDlgOutQty::Bind(const TDataSet& ACatalogue, const QString& ANameField, const QString& APriceField) {
    FEditName->setText(ACatalogue.FieldByName(ANameField)->AsString());
    EditOutQty->setText(u"1"_s);
    EditOutPrice->setText(FormatFloat(u"0.00"_s, ACatalogue.FieldByName(APriceField)->AsFloat()));
    EditOutQty->selectAll();
}

void TDlgOutQty::StepQty(int AStep) {
    // The current quantity is floored, stepped, then bounded to 1..MaxOutQty. For example, 2.5
    // plus 1 gives 3, a refused text (0) plus 1 gives 1, and 1 minus 1 stays 1.
    const int position = qBound(1, int(std::floor(OutQty())) + AStep, int(TOrderEditor::MaxOutQty));
    EditOutQty->setText(QString::number(position));
}

void TDlgOutQty::UpdateMoney() {
    // For example, quantity 3 at price 12.50 shows 37.50. A refused quantity counts as 0.
    EditMoney->setText(FormatFloat(u"0.00"_s, OutQty() * NumberOf(EditOutPrice)));
}
