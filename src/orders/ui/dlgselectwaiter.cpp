/*
 * Lists the technicians loaded from the database in a one-column, single-selection list. It
 * preselects a technician by name and reports the name selected. A double click on a selected row
 * presses OK.
 */
#include "orders/ui/dlgselectwaiter.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/anydbfirebird.h"
#include "data/dataset/dataset.h"
#include "model/waiter.h"

using namespace Qt::StringLiterals;

TDlgSelectWaiter::TDlgSelectWaiter(QWidget* AParent) : TBaseDlgMod(AParent) {
    setObjectName(u"DlgSelectWaiter"_s);
    setWindowTitle(u"选择技师"_s);
    lvWaiter = new QTreeWidget;
    lvWaiter->setHeaderLabels({u"技师姓名"_s});
    lvWaiter->setColumnWidth(0, 150);
    lvWaiter->setRootIsDecorated(false);
    lvWaiter->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvWaiter->setSelectionMode(QAbstractItemView::SingleSelection);
    lvWaiter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvWaiter->setMouseTracking(true);
    lvWaiter->viewport()->setAttribute(Qt::WA_Hover);
    ContentLayout()->addWidget(lvWaiter);
    // Acts only when a row is selected, so WaiterName has a name to return.
    connect(lvWaiter, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!lvWaiter->selectedItems().isEmpty()) btnOK->click();
    });
    LoadWaiters();
}

void TDlgSelectWaiter::LoadWaiters() {
    TWaiterList waiters;
    waiters.LoadFromDB(*AnyDB);
    for (const auto& waiter : waiters) lvWaiter->addTopLevelItem(new QTreeWidgetItem({waiter->WaiterName}));
}

void TDlgSelectWaiter::BindServiceOut(const TDataSet& ADataSet) {
    // Both bind methods read the WaiterName field of the current row.
    SetWaiterName(ADataSet.FieldByName(u"WaiterName"_s)->AsString());
}

void TDlgSelectWaiter::BindGoodsOut(const TDataSet& ADataSet) {
    SetWaiterName(ADataSet.FieldByName(u"WaiterName"_s)->AsString());
}

QString TDlgSelectWaiter::WaiterName() const {
    const QList<QTreeWidgetItem*> selected = lvWaiter->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void TDlgSelectWaiter::SetWaiterName(const QString& AWaiterName) {
    // Cleared first, so an unmatched name leaves no old selection behind.
    lvWaiter->clearSelection();
    const QString wanted = AWaiterName.trimmed();
    for (int i = 0; i < lvWaiter->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvWaiter->topLevelItem(i);
        if (item->text(0).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        // In single selection, making the item current also selects it, which is what WaiterName
        // reads.
        lvWaiter->setCurrentItem(item);
        return;
    }
}
