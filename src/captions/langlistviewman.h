#pragma once

#include "captions/langlistview.h"
#include "captions/langsectiontable.h"

// The list caption table: one section per list view, keyed "Window\\ListView".
// Each entry reads exactly "Name,Caption,Width,Alignment".
class TLangListViewMan : public TLangSectionTable<TLangListView, &TLangListView::ListViewName> {
public:
    // By key, any letter case; nullptr when there is no such section.
    const TLangListView* FindListView(const QString& AControlName) const { return FindSection(AControlName); }

protected:
    void AddEntry(const QStringList& AParts) override;
};
