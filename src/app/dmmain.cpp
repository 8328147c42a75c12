#include "app/dmmain.h"

#include <QApplication>
#include <QStyle>

QIcon TDmMain::OrderImage(int AIndex) {
    // One picture so far: the mark of an order row.
    if (AIndex != 0) return {};
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}
