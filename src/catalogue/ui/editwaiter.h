#pragma once

#include "widgets/baseeditform.h"

class QLineEdit;
class QPlainTextEdit;

// The salon's technicians, by name with a remark.
class TEditWaiter : public TBaseEditForm {
    Q_OBJECT
public:
    explicit TEditWaiter(QWidget* AParent = nullptr);

    QLineEdit* EditWaiterName;
    QPlainTextEdit* MemoRemarks;
};
