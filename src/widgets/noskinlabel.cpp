#include "widgets/noskinlabel.h"

using namespace Qt::StringLiterals;

TCustomNoSkinLabel::TCustomNoSkinLabel(const QString& AText, QWidget* AParent) : QLabel(AText, AParent) {
    SetFontColor(QColor(0, 128, 0));
}

void TCustomNoSkinLabel::SetFontColor(const QColor& AColor) {
    FFontColor = AColor;
    // A widget's own style sheet wins over inherited sheets and over any palette, so neither a
    // program-wide sheet nor a palette change can recolour the text or fill the background.
    setStyleSheet(u"color: %1; background: transparent;"_s.arg(AColor.name()));
}
