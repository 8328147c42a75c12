/*
 * Turns card-box text into a normalised code or a card number, and tells a reader's swipe from
 * typing by the timing of text changes.
 */
#include "members/cardinput.h"

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 MaxSwipeGapMs = 50;
constexpr int MinSwipeChanges = 3;

}  // namespace

QString TCardInput::NormaliseCardCode(const QString& AText) {
    QString code = AText.trimmed();
    for (const QChar sentinel : {u'；', u'？', u';', u'?'}) code.remove(sentinel);
    for (QChar& c : code) {
        // For example, '５' becomes '5'.
        if (c >= u'０' && c <= u'９') c = QChar(u'0' + (c.unicode() - u'０'));
    }
    return code.toUpper();
}

int TCardInput::CardNoOf(const QString& ACardCode) {
    bool ok = false;
    const int cardNo = ACardCode.toInt(&ok);
    return ok ? cardNo : 0;
}

bool TCardInput::IsSwipe(const QList<quint32>& ATickCounts) {
    if (ATickCounts.size() < MinSwipeChanges) return false;
    for (qsizetype i = 1; i < ATickCounts.size(); ++i) {
        // The unsigned subtraction survives a tick wrap: 4294967290 followed by 4 gives a gap of
        // 10.
        if (quint32(ATickCounts[i] - ATickCounts[i - 1]) > MaxSwipeGapMs) return false;
    }
    return true;
}
