#pragma once

#include <QString>

#include "captions/langlistview.h"

class QTreeWidget;
class QTreeWidgetItem;
class TLangListViewMan;

// Applies the list caption table to our list views (QTreeWidget in report style).
class TLangListViewUI {
public:
    // Rebuilds the columns of AListView from section AControlName: caption, alignment and width × AScaleWidth
    // pixels. False, with the list left as it is, when the section does not exist.
    static bool TranslateHeaders(const TLangListViewMan& AMan, QTreeWidget* AListView,
                                 const QString& AControlName, double AScaleWidth);
    // Fills the texts of AItem column by column with the values named like the columns of ALangListView.
    static void UpdateListItem(const TLangListView& ALangListView, const TNameValues& AValues,
                               QTreeWidgetItem* AItem);
};
