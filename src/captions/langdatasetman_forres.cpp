/*
 * Fills the data-set caption table from a program resource, replacing whatever it held before.
 */
#include "captions/langdatasetman_forres.h"

#include "captions/langresource.h"

bool TLangDataSetMan_ForRes::LoadFromRes(const QString& AResName, const QString& AResType) {
    LoadFromText(TLangResource::ReadText(AResName, AResType));
    return true;
}
