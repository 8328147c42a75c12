#pragma once

#include "captions/langdatasetman.h"

// The data-set caption table of the program's resources; one instance lives for the whole run.
class TLangDataSetMan_ForRes : public TLangDataSetMan {
public:
    // Clears the table and reads resource AResName of type AResType ("Lang_DataSet", "LANG"); a resource
    // that cannot be read leaves the table empty. Always true.
    bool LoadFromRes(const QString& AResName, const QString& AResType);
};
