#include "widgets/dmmain.h"

#include <QApplication>
#include <QStyle>

QIcon TDmMain::OrderImage(int AIndex) {
    // One picture so far: the mark of an order row. Made once; every row of every refresh asks for it.
    static const QIcon orderMark = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return AIndex == 0 ? orderMark : QIcon();
}
