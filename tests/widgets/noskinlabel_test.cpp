/*
 * Renders a window whose own style sheet asks every QLabel for red text on white, then checks a
 * TNoSkinLabel child still paints green and draws no background of its own.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>

#include "widgets/noskinlabel.h"

using namespace Qt::StringLiterals;

namespace {

// Scans row by row and stops at the first matching pixel. An empty image gives false.
bool HasPixel(const QImage& AImage, const std::function<bool(QColor)>& APredicate) {
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (APredicate(AImage.pixelColor(x, y))) return true;
    return false;
}

}  // namespace

// The window's own sheet asks for red text on white; the note stays green on the window's background.
TEST(NoSkinLabel, KeepsItsColourUnderTheWindowsSkin) {
    QWidget window;
    window.setStyleSheet(u"QLabel { color: red; background: white; }"_s);
    window.resize(200, 60);
    auto* note = new TNoSkinLabel(u"WWWW"_s, &window);
    QFont font = note->font();
    // A large bold font gives the glyphs enough solid pixels for the colour tests below to find
    // one.
    font.setPointSize(20);
    font.setBold(true);
    note->setFont(font);
    note->setGeometry(0, 0, 200, 60);
    window.show();

    const QImage image = window.grab().toImage();
    EXPECT_TRUE(HasPixel(image, [](QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; }));
    // Neither the red text colour nor a red tint from blending may appear anywhere.
    EXPECT_FALSE(HasPixel(image, [](QColor c) { return c.red() > 150 && c.green() < 100; }));
    // The top-left corner lies outside the glyphs, so it shows whatever background the label
    // leaves: it must be the window's own, not the sheet's white.
    EXPECT_EQ(image.pixelColor(0, 0), window.palette().color(QPalette::Window));
}
