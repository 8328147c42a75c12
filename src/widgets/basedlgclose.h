#pragma once

#include "widgets/basedlg.h"

class QPushButton;

// A dialog that only informs: "关闭" (or Escape) closes it.
class TBaseDlgClose : public TBaseDlg {
    Q_OBJECT
public:
    explicit TBaseDlgClose(QWidget* AParent = nullptr);

    QPushButton* btnClose;
};
