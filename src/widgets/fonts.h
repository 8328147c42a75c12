#pragma once

#include <QFont>

// The font the windows and receipts ask for as "宋体": where it is missing, a CJK font whose Chinese
// characters are exactly twice as wide as ASCII ones, so that columns line up.
QFont SongTiFont(int APointSize = 9);
