/*
 * Turns the named values of a list row into one text per column of a list section, matching names
 * in any letter case.
 */
#include "captions/langlistview.h"

#include <algorithm>

QStringList TLangListView::ColumnTexts(const TNameValues& AValues) const {
    QStringList texts;
    for (const TLangListColumn& column : Columns) {
        const auto found = std::find_if(AValues.begin(), AValues.end(), [&column](const auto& AValue) {
            // find_if stops at the first match, so when AValues holds one name twice, the earlier
            // value is shown.
            return AValue.first.compare(column.Name, Qt::CaseInsensitive) == 0;
        });
        texts << (found == AValues.end() ? QString() : found->second);
    }
    return texts;
}
