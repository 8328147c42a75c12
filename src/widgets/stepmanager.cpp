/*
 * Turns each page of a tab widget into a TStep, shows only the current page's tab, and moves
 * between steps with ChangeStep. ChangeStep asks the per-step and general OnChanging handlers and
 * stops on a refusal. Otherwise it hides the old page, shows the new one, then updates buttons,
 * captions and labels, and raises the OnChanged handlers. ButtonPre and ButtonNext must be set
 * before BindPageControl, since UpdateStatus uses them without a check.
 */
#include "widgets/stepmanager.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/format.h"
#include "core/messagesink.h"

using namespace Qt::StringLiterals;

TStep::TStep(QTabWidget* APageControl, QWidget* APage, const QString& ATitle)
    : Title(ATitle), FPageControl(APageControl), FPage(APage) {}

bool TStep::Visible() const {
    return FPageControl->isTabVisible(FPageControl->indexOf(FPage));
}

void TStep::SetVisible(bool AVisible) {
    const int index = FPageControl->indexOf(FPage);
    FPageControl->setTabVisible(index, AVisible);
    // Showing a step also makes it the current page, so the tab widget never shows a hidden page.
    if (AVisible) FPageControl->setCurrentIndex(index);
}

void TStep::SetCaption(const QString& ACaption) {
    FPageControl->setTabText(FPageControl->indexOf(FPage), ACaption);
}

TStepManager::TStepManager(QObject* AOwner) : QObject(AOwner) {}

void TStepManager::BindPageControl(QTabWidget* APageControl) {
    if (!ButtonPre || !ButtonNext) {
        // Without both buttons no steps are built, and FStepIndex keeps its old value.
        MessageSink::Show(u"未绑定ButtonPre,ButtonNext"_s, QString(), MB_ICONERROR);
        return;
    }
    FStepList.clear();
    FStepIndex = -1;
    for (int index = 0; index < APageControl->count(); ++index) {
        APageControl->setTabVisible(index, index == 0);
        FStepList.push_back(
            std::make_unique<TStep>(APageControl, APageControl->widget(index), APageControl->tabText(index)));
    }
    if (FStepList.empty()) {
        ButtonPre->setEnabled(false);
        ButtonNext->setEnabled(false);
        return;
    }
    // The old index -1 is not a step, so no page is hidden, and step 0 is never a forward-by-one
    // target.
    ChangeStep(-1, 0);
}

bool TStepManager::IsForwardByOneInto(int AOldIndex, int ANewIndex, size_t AEventCount) {
    // Example: from step 2, NextStep gives (2, 3), which passes with 5 slots. A move to 5 or
    // beyond, or any move backward, raises no per-step event.
    return ANewIndex == AOldIndex + 1 && ANewIndex >= 1 && size_t(ANewIndex) < AEventCount;
}

bool TStepManager::ChangeStep(int AOldIndex, int ANewIndex) {
    bool allow = true;
    const bool forwardByOne = IsForwardByOneInto(AOldIndex, ANewIndex, OnChangingTo.size());
    if (forwardByOne && OnChangingTo[size_t(ANewIndex)])
        OnChangingTo[size_t(ANewIndex)](AOldIndex, ANewIndex, allow);
    if (allow && OnChanging) OnChanging(AOldIndex, ANewIndex, allow);
    if (!allow) return false;
    // The buttons never offer a move out of range; refusing one keeps the current step on screen.
    if (!IsStepIndex(ANewIndex)) return false;
    if (IsStepIndex(AOldIndex)) ShowStep(AOldIndex, false);
    ShowStep(ANewIndex, true);
    FStepIndex = ANewIndex;
    UpdateStatus();
    if (forwardByOne && OnChangedTo[size_t(ANewIndex)]) OnChangedTo[size_t(ANewIndex)](AOldIndex, ANewIndex);
    if (OnChanged) OnChanged(AOldIndex, ANewIndex);
    return true;
}

// The first control of the page that takes the focus by Tab gets it, so the cashier can type at once.
void TStepManager::ShowStep(int AIndex, bool AVisible) {
    // findChildren searches the whole page, children of children included, and the first
    // qualifying widget found gets the focus.
    TStep& step = *FStepList[size_t(AIndex)];
    step.SetVisible(AVisible);
    if (!AVisible) return;
    for (QWidget* child : step.Sheet()->findChildren<QWidget*>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && !child->isHidden()) {
            child->setFocus();
            break;
        }
    }
}

QString TStepManager::ProgressText(int AStepIndex, int ACount) {
    QString text;
    // Example: ProgressText(1, 3) gives "□■□"; an index outside 0..ACount-1 fills no square.
    for (int index = 0; index < ACount; ++index) text += index == AStepIndex ? u'■' : u'□';
    return text;
}

void TStepManager::UpdateStatus() {
    const int count = int(FStepList.size());
    ButtonPre->setEnabled(FStepIndex > 0);
    ButtonNext->setEnabled(FStepIndex < count - 1);
    // Finish is enabled only on the last step, where Next is disabled.
    if (ButtonFinish) ButtonFinish->setEnabled(FStepIndex == count - 1);
    if (!IsStepIndex(FStepIndex)) return;
    TStep& step = *FStepList[size_t(FStepIndex)];
    // The caption is rebuilt from the stored Title each time, so step index 2 titled "Pay" always
    // reads "3、Pay" and numbers never pile up.
    const QString title = Format(u"%d、%s"_s, {FStepIndex + 1, step.Title});
    step.SetCaption(title);
    if (LabelTitle) LabelTitle->setText(title);
    if (LabelProgress) LabelProgress->setText(ProgressText(FStepIndex, count));
}
