/*
 * Lists the payment methods held in FMethods and edits them through TPayMethodList, which saves
 * each change. The list's rows are built in the order of FMethods.All(), so a row index is also an
 * index into All(); Current relies on this. Rename, ToggleHidden and Add each pass the list's
 * refusal and the method to highlight to Saved. Saved either shows the refusal or rebuilds the
 * list around that method.
 */
#include "payments/ui/dlgpaymethods.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TDlgPayMethods::TDlgPayMethods(QWidget* AParent) : TBaseDlg(AParent) {
    setObjectName(u"DlgPayMethods"_s);
    setWindowTitle(u"支付方式"_s);
    lstMethods = new QListWidget;
    lstMethods->setMinimumSize(260, 220);
    EditName = new QLineEdit;
    btnRename = new QPushButton(u"改名"_s);
    btnHide = new QPushButton(u"停用"_s);
    btnAdd = new QPushButton(u"新增"_s);
    btnClose = new QPushButton(u"关 闭"_s);
    auto* form = new QFormLayout;
    form->addRow(TPayMethodList::NameBox, EditName);
    auto* edits = new QVBoxLayout;
    edits->addLayout(form);
    edits->addWidget(btnRename);
    edits->addWidget(btnAdd);
    edits->addWidget(btnHide);
    edits->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(lstMethods);
    columns->addLayout(edits);
    ContentLayout()->addLayout(columns);
    ButtonLayout()->addWidget(btnClose);
    connect(lstMethods, &QListWidget::currentRowChanged, this, &TDlgPayMethods::ShowCurrent);
    connect(btnRename, &QPushButton::clicked, this, &TDlgPayMethods::Rename);
    connect(btnHide, &QPushButton::clicked, this, &TDlgPayMethods::ToggleHidden);
    connect(btnAdd, &QPushButton::clicked, this, &TDlgPayMethods::Add);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    FMethods.LoadFromDB(*AnyDB);
    AnyDB->CommitTrans();
    // Cash is highlighted when the dialog opens.
    ShowMethods(TPayMethodList::CashID);
}

void TDlgPayMethods::ShowMethods(int AMethodID) {
    lstMethods->clear();
    for (const TPayMethod& method : FMethods.All()) {
        lstMethods->addItem(method.Hidden ? method.MethodName + u"（停用）"_s : method.MethodName);
        // Only the row of AMethodID is made current. If no row matches, ShowCurrent finds no
        // method and disables the buttons.
        if (method.MethodID == AMethodID) lstMethods->setCurrentRow(lstMethods->count() - 1);
    }
    ShowCurrent();
}

const TPayMethod* TDlgPayMethods::Current() const {
    const int row = lstMethods->currentRow();
    // The bounds are checked against FMethods, so a row index never reads past the list.
    return row >= 0 && row < FMethods.All().size() ? &FMethods.All()[row] : nullptr;
}

void TDlgPayMethods::ShowCurrent() {
    const TPayMethod* method = Current();
    EditName->setText(method ? method->MethodName : QString());
    btnRename->setEnabled(method);
    // Cash can be renamed but never hidden.
    btnHide->setEnabled(method && method->MethodID != TPayMethodList::CashID);
    btnHide->setText(method && method->Hidden ? u"启用"_s : u"停用"_s);
}

void TDlgPayMethods::Rename() {
    if (const TPayMethod* method = Current()) {
        // The ID is copied before the call because method points into FMethods, and the call
        // changes FMethods.
        const int methodID = method->MethodID;
        Saved(FMethods.Rename(*AnyDB, methodID, EditName->text()), methodID);
    }
}

void TDlgPayMethods::ToggleHidden() {
    if (const TPayMethod* method = Current()) {
        const int methodID = method->MethodID;
        // The new state is the opposite of the one shown, read before FMethods changes.
        Saved(FMethods.SetHidden(*AnyDB, methodID, !method->Hidden), methodID);
    }
}

void TDlgPayMethods::Add() {
    const QString refusal = FMethods.Add(*AnyDB, EditName->text());
    // On success the new method is taken to be the last in All(), and it is highlighted.
    Saved(refusal, refusal.isEmpty() ? FMethods.All().last().MethodID : 0);
}

void TDlgPayMethods::Saved(const QString& ARefusal, int AMethodID) {
    if (!ARefusal.isEmpty()) {
        // After a refusal the list stays as it was, and the name is selected for retyping.
        MsgBox->Show(this, ARefusal, MB_ICONERROR, QString());
        EditName->selectAll();
        EditName->setFocus();
        return;
    }
    ShowMethods(AMethodID);
}
