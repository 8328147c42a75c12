/*
 * Every box goes through TModalRunner::ShowMessage, so a test can answer it. When the caller
 * passes no text, the box is built from the line buffer.
 */
#include "widgets/msgbox.h"

#include "core/format.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

TMsgBox* MsgBox = nullptr;

void TMsgBox::AddFormat(const QString& AFormat, const QVariantList& AArgs) {
    FLines << Format(AFormat, AArgs);
}

int TMsgBox::Show(QWidget* AOwner, const QString& AText, int AFlag, const QString& ACaption) {
    QString text = AText;
    // Each buffered line ends with CR LF, the last one too: lines "a" and "b" become "a\r\nb\r\n".
    // The buffer is emptied only here, after it has been used.
    if (text.isEmpty()) {
        for (const QString& line : FLines) text += line + u"\r\n"_s;
        FLines.clear();
    }
    return TModalRunner::ShowMessage(AOwner, text, ACaption, AFlag);
}

int TMsgBox::Show(const QString& AText, const QString& ACaption, int AFlag) {
    return Show(nullptr, AText, AFlag, ACaption);
}
