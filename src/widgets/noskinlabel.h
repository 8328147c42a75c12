#pragma once

#include <QColor>
#include <QLabel>

// A label whose text keeps its own colour whatever palette or style sheet the windows are given: the
// green explanatory notes of the dialogs and the text of the hints. It is transparent.
class TCustomNoSkinLabel : public QLabel {
    Q_OBJECT
public:
    explicit TCustomNoSkinLabel(const QString& AText = {}, QWidget* AParent = nullptr);

    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& AColor);

private:
    QColor FFontColor;
};

// The label the dialogs place; every property of the custom label is public already.
using TNoSkinLabel = TCustomNoSkinLabel;
