/*
 * Shows the restore's problem lines, one per line, in a read-only, unwrapped box with both scroll
 * bars always present.
 */
#include "backup/ui/dlgdatabaserestorefinished.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TDlgDatabaseRestoreFinished::TDlgDatabaseRestoreFinished(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgDatabaseRestoreFinished"_s);
    setWindowTitle(u"数据库恢复过程出现如下问题"_s);
    memErrors = new QPlainTextEdit;
    memErrors->setObjectName(u"memErrors"_s);
    memErrors->setReadOnly(true);
    memErrors->setLineWrapMode(QPlainTextEdit::NoWrap);
    memErrors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memErrors->setFixedSize(520, 260);
    ContentLayout()->addWidget(memErrors);
}

void TDlgDatabaseRestoreFinished::SetErrorTexts(const QStringList& AErrorTexts) {
    // Each error becomes one line; an empty list leaves the box empty.
    memErrors->setPlainText(AErrorTexts.join(u'\n'));
}
