/*
 * Tests a text against a code-page text column of a given byte size: FitsColumn gives a yes or no,
 * and ColumnTextRefusal gives the cashier's reason. Encodability is checked before the byte count,
 * so a text with both faults reports only its unencodable characters.
 */
#include "members/columntext.h"

#include "core/ansi.h"
#include "core/format.h"

using namespace Qt::StringLiterals;

namespace {

// The characters of AText the code page has no code for, each once.
QString UnencodableChars(const QString& AText) {
    QString chars;
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // A surrogate pair is tested and listed as one character. A lone high surrogate at the end
        // is taken alone.
        const qsizetype units = AText[i].isHighSurrogate() && i + 1 < AText.size() ? 2 : 1;
        const QString character = AText.mid(i, units);
        if (!Ansi::CanEncode(character) && !chars.contains(character)) chars += character;
        i += units - 1;
    }
    return chars;
}

}  // namespace

bool FitsColumn(const QString& AText, int AMaxBytes) {
    return Ansi::CanEncode(AText) && Ansi::ByteLength(AText) <= AMaxBytes;
}

QString ColumnTextRefusal(const QString& ACaption, const QString& AText, int AMaxBytes) {
    if (!Ansi::CanEncode(AText))
        return Format(u"%s中的“%s”无法保存，请改用其他字符。"_s, {ACaption, UnencodableChars(AText)});
    const int bytes = Ansi::ByteLength(AText);
    if (bytes > AMaxBytes)
        return Format(u"%s最多%d个字节（一个汉字占两个字节），现在是%d个字节。"_s,
                      {ACaption, AMaxBytes, bytes});
    return {};
}
