/*
 * Two-page wizard that collects a new card: the first page takes the swipe, and the second shows
 * the swiped code read-only beside a card number box. Entering page 1 copies the code into both
 * boxes, so the number starts as the code and is selected for overtyping; Enter on the swipe box
 * presses Next. The caller reads EditCardCode and EditCardNo once the dialog is accepted.
 */
#include "members/ui/dlgchangecardstep.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "members/ui/memberinfopage.h"
#include "widgets/enterkey.h"
#include "widgets/swipecardedit.h"

using namespace Qt::StringLiterals;

TDlgChangeCardStep::TDlgChangeCardStep(QWidget* AParent) : TBaseDlgSteps(AParent) {
    setObjectName(u"DlgChangeCardStep"_s);
    setWindowTitle(u"换卡向导"_s);
    btnFinish->setText(u"确 定"_s);
    PageControlSteps->addTab(CreateSwipePage(), u"请刷卡"_s);
    PageControlSteps->addTab(CreateCardNoPage(), u"输入会员卡号"_s);
    lblStepBar->hide();
    // The number can be corrected by hand where the card's code is not its number.
    StepManager.OnChangedTo[1] = [this](int, int) {
        EditCardCode->setText(EditCardCode0->CardCode());
        EditCardNo->setText(EditCardCode0->CardCode());
        EditCardNo->selectAll();
        EditCardNo->setFocus();
    };
    BindSteps();
    OnEnterKey(EditCardCode0, [this] { btnNext->click(); });
    EditCardCode0->setFocus();
}

QWidget* TDlgChangeCardStep::CreateSwipePage() {
    EditCardCode0 = new TSwipeCardEdit;
    return SwipeCardPage(u"更换新的会员卡，请刷卡"_s, EditCardCode0);
}

QWidget* TDlgChangeCardStep::CreateCardNoPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    EditCardCode = ReadOnlyBox();
    EditCardNo = new QLineEdit;
    form->addRow(u"磁卡ID卡编码"_s, EditCardCode);
    form->addRow(u"会员卡号"_s, EditCardNo);
    return page;
}

void TDlgChangeCardStep::btnFinishClick() {
    // Finish refuses a number that is empty or only spaces; the code itself is not checked here.
    if (EditCardNo->text().trimmed().isEmpty()) {
        EditCardNo->setFocus();
        return;
    }
    accept();
}
