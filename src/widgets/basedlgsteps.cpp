/*
 * Lays out a wizard: the step tab widget as the content, a progress label at the left of the
 * button row, and the four buttons after it. Moving between pages belongs to StepManager. It gets
 * the buttons and the label here, and it gets the tab widget only when the derived dialog calls
 * BindSteps after adding its pages.
 */
#include "widgets/basedlgsteps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBaseDlgSteps::TBaseDlgSteps(QWidget* AParent) : TBaseDlg(AParent) {
    PageControlSteps = new QTabWidget;
    ContentLayout()->addWidget(PageControlSteps);
    lblStepBar = new QLabel;
    btnPre = new QPushButton(u"上一步"_s);
    btnNext = new QPushButton(u"下一步"_s);
    btnFinish = new QPushButton(u"保 存"_s);
    btnCancel = new QPushButton(u"取 消"_s);
    ButtonLayout()->insertWidget(0, lblStepBar);
    // No button is auto-default, so Enter typed in a step's box presses none of them.
    for (QPushButton* button : {btnPre, btnNext, btnFinish, btnCancel}) {
        button->setAutoDefault(false);
        ButtonLayout()->addWidget(button);
    }
    StepManager.ButtonPre = btnPre;
    StepManager.ButtonNext = btnNext;
    StepManager.ButtonFinish = btnFinish;
    StepManager.LabelProgress = lblStepBar;
    connect(btnPre, &QPushButton::clicked, this, [this] { StepManager.PreStep(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { StepManager.NextStep(); });
    connect(btnFinish, &QPushButton::clicked, this, [this] { btnFinishClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TBaseDlgSteps::BindSteps() {
    StepManager.BindPageControl(PageControlSteps);
}
