/*
 * Fills the list caption table from a program resource, replacing whatever it held before.
 */
#include "captions/langlistviewman_forres.h"

#include "captions/langresource.h"

bool TLangListViewMan_ForRes::LoadFromRes(const QString& AResName, const QString& AResType) {
    LoadFromText(TLangResource::ReadText(AResName, AResType));
    return true;
}
