#include "members/ui/dlgchangecardstep.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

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
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    EditCardCode0 = new TSwipeCardEdit;
    auto* note = new QLabel(u"如果没有安装刷卡机，请直接跳到下一步"_s);
    note->setStyleSheet(u"color: green"_s);
    column->addWidget(new QLabel(u"更换新的会员卡，请刷卡"_s));
    column->addWidget(EditCardCode0);
    column->addWidget(note);
    column->addStretch();
    return page;
}

QWidget* TDlgChangeCardStep::CreateCardNoPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    EditCardCode = new QLineEdit;
    EditCardCode->setReadOnly(true);
    EditCardNo = new QLineEdit;
    form->addRow(u"磁卡ID卡编码"_s, EditCardCode);
    form->addRow(u"会员卡号"_s, EditCardNo);
    return page;
}

void TDlgChangeCardStep::btnFinishClick() {
    if (EditCardNo->text().trimmed().isEmpty()) {
        EditCardNo->setFocus();
        return;
    }
    accept();
}
