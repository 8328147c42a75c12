/*
 * Builds the shared frame of the small dialogs: a column with the derived dialog's content layout
 * above a button row that is pushed right by a stretch. The dialog is centred on the work area the
 * first time it shows.
 */
#include "widgets/basedlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/workarea.h"
#include "widgets/fonts.h"

TBaseDlg::TBaseDlg(QWidget* AParent) : QDialog(AParent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font = SongTiFont();
    font.setPixelSize(12);
    setFont(font);
    auto* column = new QVBoxLayout(this);
    // SetFixedSize makes the dialog exactly the size its layouts ask for, so it cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);
    FContent = new QVBoxLayout;
    column->addLayout(FContent);
    FButtons = new QHBoxLayout;
    FButtons->addStretch();
    column->addLayout(FButtons);
}

QPushButton* NewButton(const QString& AName, const QString& ACaption) {
    auto* button = new QPushButton(ACaption);
    button->setObjectName(AName);
    return button;
}

QPushButton* NewActionButton(const QString& ACaption) {
    auto* button = new QPushButton(ACaption);
    button->setAutoDefault(false);
    return button;
}

void TBaseDlg::showEvent(QShowEvent* AEvent) {
    QDialog::showEvent(AEvent);
    // Centring happens only on the first show, so a dialog shown again stays where it was moved.
    if (!FCentred) CenterOnWorkArea();
    FCentred = true;
}

void TBaseDlg::CenterOnWorkArea() {
    const QRect area = WorkArea();
    // On an 800x600 area a 301x301 dialog goes to x = 499 / 2 = 249 and y = lround(149.5) = 150.
    move((area.width() - width()) / 2, int(std::lround((area.height() - height()) / 2.0)));
}
