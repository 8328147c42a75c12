#include <gtest/gtest.h>

#include <QTableView>

#include "data/dataset/dataset.h"
#include "widgets/datasettablemodel.h"

using namespace Qt::StringLiterals;

TEST(DataSetTableModel, ShowsVisibleFieldsFormattedAndFollowsTheCurrentRow) {
    TDataSet lines;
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
    EXPECT_EQ(model->data(model->index(1, 1), Qt::DisplayRole).toString(), u"12.50"_s);
    EXPECT_EQ(model->data(model->index(1, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_GT(view.columnWidth(0), view.columnWidth(1));

    view.selectRow(1);
    EXPECT_EQ(lines.RecNo(), 1);
    lines.First();
    EXPECT_EQ(view.currentIndex().row(), 0);

    lines.Append();
    lines.FieldByName(u"SERVICENAME"_s)->SetValue(u"足部护理"_s);
    lines.Post();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->data(model->index(2, 0), Qt::DisplayRole).toString(), u"足部护理"_s);
}
