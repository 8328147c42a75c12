/*
 * Turns each entry of a list section into a column of the current section.
 */
#include "captions/langlistviewman.h"

void TLangListViewMan::AddEntry(const QStringList& AParts) {
    // The third part is the width and the fourth is the alignment; unlike data sets, they are
    // never swapped.
    if (AParts.size() != 4) return;
    Current().Columns << TLangListColumn{AParts[0], AParts[1], ParseAlignment(AParts[3]),
                                         ParseWidth(AParts[2])};
}
