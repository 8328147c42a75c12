#pragma once

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// A button with its caption, named so that tests find it; for a dialog's row of buttons.
QPushButton* NewButton(const QString& AName, const QString& ACaption);
// A button that never becomes the dialog's default when it has the focus, so that Enter typed in a box
// (a card reader ends its number with one) never presses it.
QPushButton* NewActionButton(const QString& ACaption);

// The common frame of the program's small dialogs: fixed size, close button only, the "宋体" 12-pixel
// font, centred on the work area when first shown, and a row of buttons at the bottom right.
class TBaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBaseDlg(QWidget* AParent = nullptr);

    // Where a dialog puts its own controls, above the buttons.
    QVBoxLayout* ContentLayout() const { return FContent; }

protected:
    QHBoxLayout* ButtonLayout() const { return FButtons; }
    void showEvent(QShowEvent* AEvent) override;

private:
    void CenterOnWorkArea();

    QVBoxLayout* FContent;
    QHBoxLayout* FButtons;
    bool FCentred = false;
};
