/*
 * Renders a two-row TOrvListView and checks that the grid colour appears on a column's right edge
 * and on a row's bottom pixel line, but not inside the cell.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "widgets/orvlistview.h"

using namespace Qt::StringLiterals;

TEST(OrvListView, DrawsGridLinesBetweenRowsAndColumns) {
    TOrvListView list;
    list.setHeaderLabels({u"单号"_s, u"摘要"_s});
    list.setColumnWidth(0, 120);
    list.setColumnWidth(1, 120);
    list.resize(400, 200);
    for (int row = 0; row < 2; ++row) new QTreeWidgetItem(&list, {u"1"_s, u"2"_s});
    list.show();

    const QImage image = list.viewport()->grab().toImage();
    const QRect firstRow = list.visualItemRect(list.topLevelItem(0));
    // The border is the last pixel inside column 0. With the column at 0 and 120 wide, that is x =
    // 119.
    const int columnBorder = list.columnViewportPosition(0) + list.columnWidth(0) - 1;
    // At x = 109 the point is past the one-character text, so only background or grid can be
    // there.
    const int insideCell = columnBorder - 10;  // right of the short text
    EXPECT_EQ(image.pixelColor(columnBorder, firstRow.center().y()), TOrvListView::GridLineColor);
    // bottom() is the row's last pixel line, where the horizontal grid line is drawn.
    EXPECT_EQ(image.pixelColor(insideCell, firstRow.bottom()), TOrvListView::GridLineColor);
    EXPECT_NE(image.pixelColor(insideCell, firstRow.center().y()), TOrvListView::GridLineColor);
}
