#pragma once

#include <QStringList>

#include "widgets/basedlgmod.h"

class QPlainTextEdit;

// Lists the records a restore could not bring over; OK keeps the result anyway, Cancel abandons it.
class TDlgDatabaseRestoreFinished : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgDatabaseRestoreFinished(QWidget* AParent = nullptr);

    void SetErrorTexts(const QStringList& AErrorTexts);

    QPlainTextEdit* memErrors;
};
