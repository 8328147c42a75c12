#pragma once

class TLangDataSetMan_ForRes;
class TLangListViewMan_ForRes;

// The caption tables of the program's resources, created at start-up and reloaded by a refresh.
extern TLangDataSetMan_ForRes* LangDataSetMan;
extern TLangListViewMan_ForRes* LangListViewMan;
