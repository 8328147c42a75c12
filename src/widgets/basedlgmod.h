#pragma once

#include "widgets/basedlg.h"

class QPushButton;

// A dialog with "确 定" and "取 消". A dialog that checks its input overrides btnOKClick and simply
// does not accept when the input is refused, so that it stays open.
class TBaseDlgMod : public TBaseDlg {
    Q_OBJECT
public:
    explicit TBaseDlgMod(QWidget* AParent = nullptr);

    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    virtual void btnOKClick() { accept(); }
};
