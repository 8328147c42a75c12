/*
 * Builds the technician editor on the generic edit form: one name line and one remarks box on the
 * detail sheet, each bound to its T_WAITER column. The name serves as the key edit, and the table
 * is opened and then given its captions.
 */
#include "catalogue/ui/editwaiter.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "captions/captiontables.h"
#include "captions/langdatasetman_forres.h"

using namespace Qt::StringLiterals;

TEditWaiter::TEditWaiter(QWidget* AParent)
    : TBaseEditForm(u"技师"_s, u"T_WAITER"_s, {u"WAITERNAME"_s, u"REMARKS"_s}, u"WAITERNAME"_s, AParent) {
    setObjectName(u"EditWaiter"_s);
    EditWaiterName = new QLineEdit;
    MemoRemarks = new QPlainTextEdit;
    // The grid belongs to SheetDetail, which takes ownership of both edits through AddDetailRow.
    auto* grid = new QGridLayout(SheetDetail);
    AddDetailRow(grid, u"姓名"_s, EditWaiterName);
    AddDetailRow(grid, u"备注信息"_s, MemoRemarks);
    Bindings().BindText(EditWaiterName, u"WAITERNAME"_s, u"姓名"_s);
    Bindings().BindText(MemoRemarks, u"REMARKS"_s, u"备注信息"_s);
    SetKeyEdit(EditWaiterName);
    // The table is opened first, so TranslateDataSet has the fields whose captions it sets.
    OpenTable(u"select * from T_WAITER"_s);
    LangDataSetMan->TranslateDataSet(DataSetMain, u"Edit\\\\t_Waiter"_s);
}
