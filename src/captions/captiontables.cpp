/*
 * Defines the two global caption-table pointers, null until they are set.
 */
#include "captions/captiontables.h"

TLangDataSetMan_ForRes* LangDataSetMan = nullptr;
TLangListViewMan_ForRes* LangListViewMan = nullptr;
