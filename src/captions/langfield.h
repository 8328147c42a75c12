#pragma once

#include <QString>

#include "data/dataset/field.h"

// One entry of a data-set section: how the field of that name is shown.
class TLangField {
public:
    QString FieldName;
    QString DisplayLabel;
    TAlignment Alignment = TAlignment::taLeftJustify;
    int Width = 0;  // in characters
    QString DisplayFormat;
};
