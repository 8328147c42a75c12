#include "checkout/ui/receiptview.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <cmath>

#include "widgets/fonts.h"

using namespace Qt::StringLiterals;

QPlainTextEdit* NewReceiptView() {
    auto* view = new QPlainTextEdit;
    view->setObjectName(u"MemoBill"_s);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setFont(SongTiFont());
    return view;
}

void FitReceiptView(QPlainTextEdit* AView, int AColumns) {
    const int text = AView->fontMetrics().horizontalAdvance(QString(AColumns, u'0'));
    // The document's margin on either side, the frame, the scroll bar, and the cursor past the last column.
    const int around = 2 * int(std::ceil(AView->document()->documentMargin())) + 2 * AView->frameWidth() +
                       AView->verticalScrollBar()->sizeHint().width() + AView->cursorWidth() + 1;
    AView->setMinimumWidth(text + around);
}
