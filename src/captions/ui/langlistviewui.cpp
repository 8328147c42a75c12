/*
 * Applies a list section to a QTreeWidget: the header gets the section's captions, alignments and
 * scaled widths, and each item gets its texts from its named values. Both steps index columns in
 * the section's order, so rows line up with a header built from the same section.
 */
#include "captions/ui/langlistviewui.h"

#include <QTreeWidget>
#include <cmath>

#include "captions/langlistviewman.h"

bool TLangListViewUI::TranslateHeaders(const TLangListViewMan& AMan, QTreeWidget* AListView,
                                       const QString& AControlName, double AScaleWidth) {
    const TLangListView* section = AMan.FindListView(AControlName);
    if (!section) return false;
    // The widget takes ownership of the new header item once it is set.
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < section->Columns.size(); ++i) {
        header->setText(i, section->Columns[i].Caption);
        header->setTextAlignment(i, ToQtAlignment(section->Columns[i].Alignment));
    }
    // Replacing the header item replaces all columns, also when the section has fewer than before.
    AListView->setHeaderItem(header);
    for (int i = 0; i < section->Columns.size(); ++i)
        AListView->setColumnWidth(i, int(std::nearbyint(section->Columns[i].Width * AScaleWidth)));
    return true;
}

void TLangListViewUI::UpdateListItem(const TLangListView& ALangListView, const TNameValues& AValues,
                                     QTreeWidgetItem* AItem) {
    const QStringList texts = ALangListView.ColumnTexts(AValues);
    // ColumnTexts yields one text per column, so i also indexes Columns.
    for (int i = 0; i < texts.size(); ++i) {
        AItem->setText(i, texts[i]);
        AItem->setTextAlignment(i, ToQtAlignment(ALangListView.Columns[i].Alignment));
    }
}
