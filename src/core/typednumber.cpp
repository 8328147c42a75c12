#include "core/typednumber.h"

#include <cmath>

#include "core/format.h"

using namespace Qt::StringLiterals;

TTypedNumber ReadTypedNumber(const QString& AText, const QString& ABoxName, double AMax) {
    bool ok = false;
    const double value = AText.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return {0, Format(u"“%s”必须是一个数字！"_s, {ABoxName})};
    if (value > AMax) return {0, Format(u"“%s”不能大于%g！"_s, {ABoxName, AMax})};
    return {value, QString()};
}
