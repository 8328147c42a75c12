#pragma once

#include "widgets/basedlg.h"
#include "widgets/stepmanager.h"

class QLabel;
class QPushButton;
class QTabWidget;

// A wizard: one page of PageControlSteps at a time, "上一步" and "下一步" to move between them, "保 存" on
// the last one. A derived dialog adds its pages, then calls BindSteps.
class TBaseDlgSteps : public TBaseDlg {
    Q_OBJECT
public:
    explicit TBaseDlgSteps(QWidget* AParent = nullptr);

    QTabWidget* PageControlSteps;
    QPushButton* btnPre;
    QPushButton* btnNext;
    QPushButton* btnFinish;
    QPushButton* btnCancel;
    QLabel* lblStepBar;
    TStepManager StepManager;

protected:
    void BindSteps();
    // The finish button; a wizard that checks its input stays open by not accepting.
    virtual void btnFinishClick() { accept(); }
};
