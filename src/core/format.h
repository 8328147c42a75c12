#pragma once

#include <QString>
#include <QVariantList>

#include "core/datetime.h"

// Formatting with the rules the stored texts and receipts were written with (not C's printf):
//   %d  integer; %s  text; %f  fixed with two decimals; %.Nf fixed with N decimals;
//   %g  shortest general form with up to 15 significant digits; %%  a percent sign.
// Width, "-" (left-justify) and "0" are accepted as in printf ("%6d", "%-10s", "%06d"). Widths and the
// precision of %s count code-page bytes (see Ansi), so that a Chinese character fills two receipt columns.
QString Format(const QString& AFormat, const QVariantList& AArgs);

// An amount as "%.2f" writes it; for lists and receipts that write many amounts.
QString MoneyText(double AValue);

// A number as "%g" writes it.
QString NumberText(double AValue);

// Patterns: "0", "0.00", "#", "#.##", "#,##0.00" with literal text around them ("￥0.00").
// Rounds half away from zero, as the stored amounts were formatted.
QString FormatFloat(const QString& APattern, double AValue);

// Patterns: yyyy yy m mm d dd h hh n nn s ss z zzz with literal text; "M"/"MM" mean month like "m"/"mm",
// and "m" right after an "h" means minutes as "n". Text in double quotes is copied literally.
QString FormatDateTime(const QString& APattern, TDateTime AValue);
