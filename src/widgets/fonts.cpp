/*
 * Lists font families in order of preference; Qt uses the first that is installed.
 */
#include "widgets/fonts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QFont SongTiFont(int APointSize) {
    QFont font;
    font.setFamilies({u"宋体"_s, u"SimSun"_s, u"WenQuanYi Zen Hei Mono"_s, u"WenQuanYi Zen Hei"_s});
    font.setPointSize(APointSize);
    return font;
}
