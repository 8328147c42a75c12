#pragma once

class QPlainTextEdit;

// The read-only box a receipt is shown in: no word wrap, a vertical scroll bar, and the receipt font, so
// that its columns line up as on paper.
QPlainTextEdit* NewReceiptView();

// Makes AView wide enough for AColumns columns of its font, so that no column of the paper is hidden
// past its edge.
void FitReceiptView(QPlainTextEdit* AView, int AColumns);
