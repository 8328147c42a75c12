/*
 * Percent-encodes a byte string one byte at a time. IsKept picks the ASCII bytes that are written
 * as they are, and AppendEscaped writes any other byte as % and two hex digits, high nibble first,
 * so byte 0xB5 becomes "%B5".
 */
#include "core/urlencodeansi.h"

namespace {

bool IsKept(uchar AByte) {
    return (AByte >= 'A' && AByte <= 'Z') || (AByte >= 'a' && AByte <= 'z') ||
           (AByte >= '0' && AByte <= '9') || QByteArrayView("%&*+-./:@").contains(char(AByte));
}

void AppendEscaped(QString& AText, uchar AByte) {
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    AText += u'%';
    AText += QChar(Hex[AByte >> 4]);
    AText += QChar(Hex[AByte & 0x0F]);
}

}  // namespace

QString UrlEncodeAnsi(QByteArrayView AAnsi) {
    QString encoded;
    for (qsizetype i = 0; i < AAnsi.size(); ++i) {
        const auto byte = uchar(AAnsi[i]);
        if (byte >= 0x80) {
            AppendEscaped(encoded, byte);
            // A lead byte that ends the input is escaped alone.
            if (i + 1 < AAnsi.size()) AppendEscaped(encoded, uchar(AAnsi[++i]));
        } else if (IsKept(byte)) {
            encoded += QChar(char16_t(byte));
        } else {
            AppendEscaped(encoded, byte);
        }
    }
    return encoded;
}
