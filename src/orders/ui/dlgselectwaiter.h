#pragma once

#include "widgets/basedlgmod.h"

class QTreeWidget;
class TDataSet;

// The technician of an order line, chosen from the technicians in the order they were loaded.
class TDlgSelectWaiter : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgSelectWaiter(QWidget* AParent = nullptr);

    QTreeWidget* lvWaiter;

    // Preselect the technician of the current line of a service or goods line dataset.
    void BindServiceOut(const TDataSet& ADataSet);
    void BindGoodsOut(const TDataSet& ADataSet);

    // The selected technician's name; empty when none is selected.
    QString WaiterName() const;
    // Selects the first technician named AWaiterName (blanks around it and letter case do not count);
    // nothing stays selected when there is none.
    void SetWaiterName(const QString& AWaiterName);

private:
    void LoadWaiters();
};
