#pragma once

#include <QString>

// Whether a text column of AMaxBytes code-page bytes holds AText as it is.
bool FitsColumn(const QString& AText, int AMaxBytes);

// Why AText cannot be written to a text column of AMaxBytes code-page bytes, for the cashier; empty when
// it can. The code page must hold every character, else the database would keep "?" in its place.
// ACaption names the column as the cashier knows it ("会员卡号").
QString ColumnTextRefusal(const QString& ACaption, const QString& AText, int AMaxBytes);
