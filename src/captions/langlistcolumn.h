#pragma once

#include <QString>

#include "data/dataset/field.h"

// One entry of a list section: a column of the list and the name of the value it shows.
class TLangListColumn {
public:
    QString Name;
    QString Caption;
    TAlignment Alignment = TAlignment::taLeftJustify;
    int Width = 0;  // before scaling to pixels
};
