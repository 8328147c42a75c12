#pragma once

#include <QByteArrayView>
#include <QString>

// Percent-encodes the bytes of a text in the shop's code page, as the vendor's pages read their query:
// letters, digits and % & * + - . / : @ stay; every other byte becomes "%" and two upper-case hex digits,
// and so does the byte after a lead byte (128 or more), whatever it is.
QString UrlEncodeAnsi(QByteArrayView AAnsi);
