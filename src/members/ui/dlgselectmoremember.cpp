/*
 * Lists several matching members in a grid bound to the caller's own dataset, with translated
 * captions and a title that counts the rows; double-clicking a row acts as OK.
 */
#include "members/ui/dlgselectmoremember.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"
#include "core/format.h"
#include "data/dataset/dataset.h"
#include "widgets/datasettablemodel.h"

using namespace Qt::StringLiterals;

TDlgSelectMoreMember::TDlgSelectMoreMember(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgSelectMoreMember"_s);
    DBGrid1 = new QTableView;
    DBGrid1->setMinimumSize(640, 240);
    ContentLayout()->addWidget(DBGrid1);
    // A double-click goes through OK's own click, so the dialog closes the same way and the grid's
    // current row is the one chosen.
    connect(DBGrid1, &QTableView::doubleClicked, btnOK, &QPushButton::click);
}

void TDlgSelectMoreMember::BindDataSet(TDataSet& ADataSet) {
    LangDataSetMan->TranslateDataSet(ADataSet, u"DlgSelectMoreMember\\\\t_Member"_s);
    TDataSetTableModel::Attach(DBGrid1, &ADataSet);
    setWindowTitle(Format(u"找到 %d 张会员卡, 请选择"_s, {ADataSet.RecordCount()}));
}
