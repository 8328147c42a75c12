#pragma once

class QPlainTextEdit;

// The read-only box a receipt is shown in: no word wrap, a vertical scroll bar, and the receipt font, so
// that its columns line up as on paper.
QPlainTextEdit* NewReceiptView();
