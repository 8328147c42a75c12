#include "core/ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr char CodePage[] = "CP936";
constexpr char Unencodable = '?';

// The code-page bytes of every BMP character from 0x80 up: lead << 8 | trail for a double-byte character,
// the byte itself for a single one, 0 where the code page has none. Built once from the system converter
// instead of calling it per text: that is faster, and its own substitution is uneven (it silently drops
// invisible characters such as the soft hyphen and holds a dangling surrogate back for the next call).
using TEncodingTable = std::array<quint16, 0x10000>;

quint16 CodeOf(QStringEncoder& AEncoder, char16_t AChar) {
    const QChar Char(AChar);
    char Bytes[16];
    Q_ASSERT(AEncoder.requiredSpace(1) <= qsizetype(sizeof Bytes));
    const qsizetype Length = AEncoder.appendToBuffer(Bytes, QStringView(&Char, 1)) - Bytes;
    if (Length == 2) return quint16(quint8(Bytes[0]) << 8 | quint8(Bytes[1]));
    if (Length == 1 && Bytes[0] != Unencodable) return quint8(Bytes[0]);
    return 0;
}

std::unique_ptr<const TEncodingTable> BuildEncodingTable() {
    QStringEncoder Encoder(CodePage, QStringConverter::Flag::Stateless);
    if (!Encoder.isValid()) qFatal("No converter for code page %s: Qt was built without ICU", CodePage);
    auto Table = std::make_unique<TEncodingTable>();
    for (char32_t Char = 0x80; Char < Table->size(); ++Char) {
        if (!QChar::isSurrogate(Char)) (*Table)[Char] = CodeOf(Encoder, char16_t(Char));
    }
    return Table;
}

const TEncodingTable& EncodingTable() {
    static const std::unique_ptr<const TEncodingTable> Table = BuildEncodingTable();
    return *Table;
}

// One character of the text in the code page. Characters beyond the BMP (two UTF-16 units) have no
// code and become a single "?", as do lone surrogates.
struct TEncodedChar {
    quint16 Code;
    int ByteCount;
    int Units;
};

TEncodedChar EncodedCharAt(QStringView AText, qsizetype APos, const TEncodingTable& ATable) {
    const char16_t Unit = AText[APos].unicode();
    if (Unit < 0x80) return {Unit, 1, 1};
    if (const quint16 Code = ATable[Unit]) return {Code, Code > 0xFF ? 2 : 1, 1};
    const bool IsPair =
        QChar::isHighSurrogate(Unit) && APos + 1 < AText.size() && AText[APos + 1].isLowSurrogate();
    return {Unencodable, 1, IsPair ? 2 : 1};
}

// Calls AVisit with each encoded character until it returns false; returns the UTF-16 units consumed.
template <typename TVisit>
qsizetype VisitEncoded(QStringView AText, TVisit AVisit) {
    const TEncodingTable& Table = EncodingTable();
    qsizetype Pos = 0;
    while (Pos < AText.size()) {
        const TEncodedChar Char = EncodedCharAt(AText, Pos, Table);
        if (!AVisit(Char)) break;
        Pos += Char.Units;
    }
    return Pos;
}

}  // namespace

namespace Ansi {

QByteArray Encode(QStringView AText) {
    QByteArray Result(AText.size() * 2, Qt::Uninitialized);
    char* Out = Result.data();
    VisitEncoded(AText, [&Out](const TEncodedChar& AChar) {
        if (AChar.ByteCount == 2) *Out++ = char(AChar.Code >> 8);
        *Out++ = char(AChar.Code);
        return true;
    });
    Result.truncate(Out - Result.constData());
    return Result;
}

QString Decode(QByteArrayView ABytes) {
    // The code page keeps ASCII as it is; most texts read (codes, numbers, card and phone numbers) are
    // nothing else, and need no converter.
    if (std::all_of(ABytes.begin(), ABytes.end(), [](char AByte) { return uchar(AByte) < 0x80; }))
        return QString::fromLatin1(ABytes);
    // Stateless: a double-byte character cut off at the end must not leak into the next text.
    thread_local QStringDecoder Decoder(CodePage, QStringConverter::Flag::Stateless);
    return Decoder.decode(ABytes);
}

bool CanEncode(QStringView AText) {
    const TEncodingTable& Table = EncodingTable();
    return std::all_of(AText.begin(), AText.end(), [&Table](QChar AChar) {
        return AChar.unicode() < 0x80 || Table[AChar.unicode()] != 0;
    });
}

int ByteLength(QStringView AText) {
    int Length = 0;
    VisitEncoded(AText, [&Length](const TEncodedChar& AChar) {
        Length += AChar.ByteCount;
        return true;
    });
    return Length;
}

QString LeftBytes(QStringView AText, int AMaxBytes) {
    int Length = 0;
    const qsizetype Units = VisitEncoded(AText, [&Length, AMaxBytes](const TEncodedChar& AChar) {
        if (Length + AChar.ByteCount > AMaxBytes) return false;
        Length += AChar.ByteCount;
        return true;
    });
    return AText.left(Units).toString();
}

}  // namespace Ansi
