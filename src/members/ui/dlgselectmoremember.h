#pragma once

#include "widgets/basedlgmod.h"

class QTableView;
class TDataSet;

// The chooser shown when several members match a look-up. It shows the caller's own member query, so the
// row chosen is that query's current row when OK closes the dialog.
class TDlgSelectMoreMember : public TBaseDlgMod {
    Q_OBJECT
public:
    explicit TDlgSelectMoreMember(QWidget* AParent = nullptr);

    void BindDataSet(TDataSet& ADataSet);

    QTableView* DBGrid1;
};
