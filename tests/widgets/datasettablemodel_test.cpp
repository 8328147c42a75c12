/*
 * Tests TDataSetTableModel binding a TDataSet to a QTableView. The tests cover hidden fields,
 * labels, display formats, alignment and widths, appended rows, and two-way tracking of the
 * current row. They also check that the highlight survives field moves, cleared selections and
 * reloads, and that re-attaching drops the old model.
 */
#include <gtest/gtest.h>

#include <QTableView>

#include "data/dataset/dataset.h"
#include "widgets/datasettablemodel.h"

using namespace Qt::StringLiterals;

TEST(DataSetTableModel, ShowsVisibleFieldsFormattedAndFollowsTheCurrentRow) {
    TDataSet lines;
    // The hidden OUTID leaves two columns: SERVICENAME at 0 and ORIGINALOUTPRICE at 1.
    lines.AddField(u"OUTID"_s, TFieldType::ftInteger)->Visible = false;
    TField* name = lines.AddField(u"SERVICENAME"_s, TFieldType::ftString, 40);
    TField* price = lines.AddField(u"ORIGINALOUTPRICE"_s, TFieldType::ftFloat);
    lines.LoadRows({{1, u"法式美甲"_s, 30.0}, {2, u"手部护理"_s, 12.5}});
    name->DisplayLabel = u"服务项目名称"_s;
    name->DisplayWidth = 18;
    price->DisplayFormat = u"0.00"_s;

    QTableView view;
    TDataSetTableModel* model = TDataSetTableModel::Attach(&view, &lines);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"服务项目名称"_s);
    // Row 1's price is 12.5, which the format 0.00 shows as 12.50.
    EXPECT_EQ(model->data(model->index(1, 1), Qt::DisplayRole).toString(), u"12.50"_s);
    EXPECT_EQ(model->data(model->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    // DisplayWidth 18 is expected to make the name column wider than the price column.
    EXPECT_GT(view.columnWidth(0), view.columnWidth(1));

    // Tracking runs both ways: a selection in the view moves RecNo, and First() moves the view's
    // current index.
    view.selectRow(1);
    EXPECT_EQ(lines.RecNo(), 1);
    lines.First();
    EXPECT_EQ(view.currentIndex().row(), 0);

    // The appended and posted record becomes row 2. No reset is called, so the model is expected
    // to follow the dataset's own changes.
    lines.Append();
    lines.FieldByName(u"SERVICENAME"_s)->SetValue(u"足部护理"_s);
    lines.Post();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->data(model->index(2, 0), Qt::DisplayRole).toString(), u"足部护理"_s);
}

// Buttons act on the dataset's current row, so the view must highlight that row whatever resets it.
TEST(DataSetTableModel, TheCurrentRowIsAlwaysTheHighlightedOne) {
    TDataSet rows;
    rows.AddField(u"SERVICENAME"_s, TFieldType::ftString, 40);
    TField* price = rows.AddField(u"SERVICEPRICE"_s, TFieldType::ftFloat);
    rows.LoadRows({{u"法式美甲"_s, 30.0}, {u"手部护理"_s, 12.5}, {u"足部护理"_s, 50.0}});
    QTableView view;
    TDataSetTableModel::Attach(&view, &rows);
    const auto highlighted = [&view] {
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        return selected.size() == 1 ? selected[0].row() : -1;
    };
    EXPECT_EQ(highlighted(), 0);

    rows.SetRecNo(2);
    // Moving the field reorders the columns. The highlight must stay on record 2.
    rows.MoveField(price, 0);  // as a caption table reorders the fields
    EXPECT_EQ(highlighted(), 2);

    view.selectionModel()->clearSelection();  // a click beside the row
    EXPECT_EQ(highlighted(), 2);

    // LoadRows puts RecNo back at 0, and the highlight follows.
    rows.LoadRows({{u"足部护理"_s, 50.0}, {u"法式美甲"_s, 30.0}});
    EXPECT_EQ(rows.RecNo(), 0);
    EXPECT_EQ(highlighted(), 0);
}

// A report shows the same dataset again after each query, under a new model; the old model is gone and
// must no longer be asked to highlight anything.
TEST(DataSetTableModel, ADataSetShownAgainLeavesNothingOfTheOldModel) {
    TDataSet rows;
    rows.AddField(u"SERVICENAME"_s, TFieldType::ftString, 40);
    rows.LoadRows({{u"法式美甲"_s}, {u"手部护理"_s}});
    QTableView view;
    // The old model and its selection model are deleted after the second Attach. If the dataset
    // still signalled them, SetRecNo below would reach freed objects.
    TDataSetTableModel* first = TDataSetTableModel::Attach(&view, &rows);
    QItemSelectionModel* firstSelection = view.selectionModel();
    TDataSetTableModel::Attach(&view, &rows);
    delete firstSelection;
    delete first;

    rows.LoadRows({{u"足部护理"_s}, {u"法式美甲"_s}, {u"手部护理"_s}});
    rows.SetRecNo(2);
    EXPECT_EQ(view.currentIndex().row(), 2);
}
