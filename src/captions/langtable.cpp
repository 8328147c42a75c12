/*
 * Parses the text format that both caption tables share, line by line. Section headers and split
 * entries go to the subclass through its virtual Clear, BeginSection and AddEntry. Because those
 * calls are virtual, LoadFromText must run on a fully constructed subclass.
 */
#include "captions/langtable.h"

using namespace Qt::StringLiterals;

void TLangTable::LoadFromText(QStringView AText) {
    Clear();
    // Entries before the first header with a non-empty key are ignored. Once set, the flag stays
    // on for the rest of the text.
    bool inSection = false;
    for (QStringView line : AText.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        ReadLine(line, inSection);
    }
}

void TLangTable::ReadLine(QStringView ALine, bool& AInSection) {
    if (ALine.startsWith(u'[')) {
        const qsizetype close = ALine.indexOf(u']');
        // Without a closing bracket the key runs to the end of the line. For example,
        // "[Main\Orders]" has close 12, so mid(1, 11) gives "Main\Orders".
        const QString key = ALine.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
        // An empty key leaves the previous section current.
        if (key.isEmpty()) return;
        BeginSection(key);
        AInSection = true;
        return;
    }
    // A line starting with "$" is skipped both inside and outside a section.
    if (ALine.startsWith(u'$') || !AInSection) return;
    QStringView entry = ALine.trimmed();
    const qsizetype comment = entry.indexOf(u"//");
    // Everything from the first "//" on is dropped. For example, "Name,Caption,80,0 // note"
    // leaves "Name,Caption,80,0".
    if (comment >= 0) entry = entry.left(comment).trimmed();
    if (!entry.isEmpty()) AddEntry(SplitEntry(entry));
}

QStringList TLangTable::SplitEntry(QStringView ALine) {
    QStringList parts;
    for (QStringView part : ALine.split(u',')) parts << part.toString();
    // split always yields at least one part, so first() has a part to read. Only one leading and
    // one trailing empty part go: ",Name,Caption,80,0," gives four parts, while inner empty parts
    // stay.
    if (parts.first().isEmpty()) parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    return parts;
}

TAlignment TLangTable::ParseAlignment(QStringView AText) {
    const QStringView text = AText.trimmed();
    const auto is = [text](QStringView AName) { return text.compare(AName, Qt::CaseInsensitive) == 0; };
    if (is(u"1") || is(u"center")) return TAlignment::taCenter;
    if (is(u"2") || is(u"right")) return TAlignment::taRightJustify;
    return TAlignment::taLeftJustify;
}

int TLangTable::ParseWidth(QStringView AText) {
    bool ok = false;
    // "80" gives 80 and "8O" gives 0. A negative number such as "-5" is returned as it is.
    const int width = AText.toInt(&ok);
    return ok ? width : 0;
}
