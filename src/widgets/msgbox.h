#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class QWidget;

// Message boxes, with a line buffer for messages assembled line by line: Show with an empty text shows
// the buffered lines and empties the buffer; a non-empty text is shown as it is and the buffer waits.
class TMsgBox {
public:
    void AddLine(const QString& ALine) { FLines << ALine; }
    void AddFormat(const QString& AFormat, const QVariantList& AArgs);
    void Clear() { FLines.clear(); }

    // Owned by AOwner; the answer is IDOK, IDCANCEL, IDYES or IDNO.
    int Show(QWidget* AOwner, const QString& AText, int AFlag, const QString& ACaption);
    // Owned by the window that has the focus.
    int Show(const QString& AText, const QString& ACaption, int AFlag);

private:
    QStringList FLines;
};

// The program's message box, created at start-up with the other global objects.
extern TMsgBox* MsgBox;
