/*
 * Edits one recharge bonus rule in whole yuan. The cash and bonus boxes accept digits only, and
 * every change sums them into the read-only total box; the caller sets and reads the amounts
 * through the accessors. OK first checks each box against TPutMoneyRule::MaxMoney, then requires
 * cash above 0 and a bonus of 0 or more, returning to the box at fault.
 */
#include "members/ui/dlgputmoneyrule.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/messagesink.h"
#include "core/typednumber.h"
#include "model/putmoneyrules.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

const QString AcceptLabel = u"客人充值"_s;
const QString PresentLabel = u"赠送"_s;

QLineEdit* NewMoneyEdit() {
    auto* edit = new QLineEdit(u"0"_s);
    // Digits only, with no sign or decimal point; an empty box is allowed while typing.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edit));
    return edit;
}

int WholeYuanOf(const QLineEdit* AEdit) {
    bool ok = false;
    // toInt fails on empty text and on a number too large for int, and both read as 0; e.g.
    // 99999999999 reads as 0.
    const int value = AEdit->text().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

TDlgPutMoneyRule::TDlgPutMoneyRule(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgPutMoneyRule"_s);
    setWindowTitle(u"充值规则"_s);
    EditAccept = NewMoneyEdit();
    EditPresent = NewMoneyEdit();
    EditFact = NewMoneyEdit();
    EditFact->setReadOnly(true);

    auto* group = new QGroupBox(u"充值赠送规则"_s);
    auto* grid = new QGridLayout(group);
    const QList<std::pair<QString, QLineEdit*>> rows{
        {AcceptLabel, EditAccept}, {PresentLabel, EditPresent}, {u"实际充值"_s, EditFact}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows[row].first), row, 0);
        grid->addWidget(rows[row].second, row, 1);
        grid->addWidget(new QLabel(u"元"_s), row, 2);
    }
    ContentLayout()->addWidget(group);

    connect(EditAccept, &QLineEdit::textChanged, this, &TDlgPutMoneyRule::UpdateFact);
    connect(EditPresent, &QLineEdit::textChanged, this, &TDlgPutMoneyRule::UpdateFact);
    EditAccept->setFocus();
    EditAccept->selectAll();
}

int TDlgPutMoneyRule::AcceptMoney() const {
    return WholeYuanOf(EditAccept);
}

void TDlgPutMoneyRule::SetAcceptMoney(int AValue) {
    EditAccept->setText(QString::number(AValue));
}

int TDlgPutMoneyRule::PresentMoney() const {
    return WholeYuanOf(EditPresent);
}

void TDlgPutMoneyRule::SetPresentMoney(int AValue) {
    EditPresent->setText(QString::number(AValue));
}

int TDlgPutMoneyRule::FactMoney() const {
    return WholeYuanOf(EditFact);
}

void TDlgPutMoneyRule::btnOKClick() {
    const std::pair<QLineEdit*, QString> boxes[] = {{EditAccept, AcceptLabel}, {EditPresent, PresentLabel}};
    for (const auto& [edit, label] : boxes) {
        const TTypedNumber number = ReadTypedNumber(edit->text(), label, TPutMoneyRule::MaxMoney);
        // The first refused box stops OK, and the cash box is checked before the bonus.
        if (!number.Accepted()) return Refuse(edit, number.Error);
    }
    // These refusals show no message; they only return to the box.
    if (AcceptMoney() <= 0) return Refuse(EditAccept, QString());
    if (PresentMoney() < 0) return Refuse(EditPresent, QString());
    accept();
}

void TDlgPutMoneyRule::Refuse(QLineEdit* AEdit, const QString& AMessage) {
    if (!AMessage.isEmpty()) MsgBox->Show(this, AMessage, MB_ICONWARNING, QString());
    AEdit->selectAll();
    AEdit->setFocus();
}

void TDlgPutMoneyRule::UpdateFact() {
    // Summed wide: a box may hold more digits than a rule allows until OK refuses them.
    EditFact->setText(QString::number(qint64(AcceptMoney()) + PresentMoney()));
}
