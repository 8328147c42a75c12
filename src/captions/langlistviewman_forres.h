#pragma once

#include "captions/langlistviewman.h"

// The list caption table of the program's resources; one instance lives for the whole run.
class TLangListViewMan_ForRes : public TLangListViewMan {
public:
    // Clears the table and reads resource AResName of type AResType ("Lang_ListView", "LANG"); a resource
    // that cannot be read leaves the table empty. Always true.
    bool LoadFromRes(const QString& AResName, const QString& AResType);
};
