#include "checkout/ui/receiptview.h"

#include <QPlainTextEdit>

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
