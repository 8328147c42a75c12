#pragma once

#include <QByteArray>
#include <QString>

// The one place where text crosses into the shop's 8-bit code page (CP936/GBK, two bytes per Chinese
// character). The database stores text in it and every length limit counts its bytes.
namespace Ansi {

QByteArray Encode(QStringView AText);
QString Decode(QByteArrayView ABytes);
// Whether the code page holds every character of AText; Encode writes "?" for one it does not.
bool CanEncode(QStringView AText);
// Number of bytes AText takes in the code page.
int ByteLength(QStringView AText);
// The longest prefix of AText that takes at most AMaxBytes bytes; never splits a double-byte character.
QString LeftBytes(QStringView AText, int AMaxBytes);

}  // namespace Ansi
