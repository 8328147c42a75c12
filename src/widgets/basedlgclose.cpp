/*
 * Adds a single "关闭" button, named btnClose, whose click rejects the dialog just as Escape does.
 */
#include "widgets/basedlgclose.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

TBaseDlgClose::TBaseDlgClose(QWidget* AParent) : TBaseDlg(AParent) {
    btnClose = new QPushButton(u"关闭"_s);
    btnClose->setObjectName(u"btnClose"_s);
    ButtonLayout()->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}
