/*
 * Adds "确 定" as the default button that Enter presses, and "取 消", which rejects.
 */
#include "widgets/basedlgmod.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

TBaseDlgMod::TBaseDlgMod(QWidget* AParent) : TBaseDlg(AParent) {
    btnOK = new QPushButton(u"确 定"_s);
    btnOK->setObjectName(u"btnOK"_s);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(u"取 消"_s);
    btnCancel->setObjectName(u"btnCancel"_s);
    ButtonLayout()->addWidget(btnOK);
    ButtonLayout()->addWidget(btnCancel);
    // The lambda calls the virtual btnOKClick, so a derived dialog decides whether to accept.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}
