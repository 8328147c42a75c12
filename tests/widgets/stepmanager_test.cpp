/*
 * Tests TStepManager, which drives a wizard over the pages of a QTabWidget. The fixture builds
 * three tabs and points the manager at separate buttons and labels. Each test then binds the tab
 * widget and moves with NextStep and PreStep. The checks cover the enabled buttons, the numbered
 * title, a progress row of filled and empty squares, the single visible tab, and the order of the
 * step callbacks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "widgets/stepmanager.h"

using namespace Qt::StringLiterals;

namespace {

// Three pages with a box each, and the buttons and labels of a wizard.
class StepManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& title : {u"请刷卡"_s, u"会员信息"_s, u"完成"_s}) {
            auto* page = new QWidget;
            auto* box = new QLineEdit(page);
            FBoxes << box;
            // addTab makes FPages the parent of each page, so the pages are deleted with it.
            FPages.addTab(page, title);
        }
        FManager.ButtonPre = &FPre;
        FManager.ButtonNext = &FNext;
        FManager.ButtonFinish = &FFinish;
        FManager.LabelProgress = &FProgress;
        FManager.LabelTitle = &FTitle;
    }

    // Which buttons are enabled: "pre next finish" as 0 and 1.
    QString ButtonStates() const {
        return u"%1%2%3"_s.arg(int(FPre.isEnabled()))
            .arg(int(FNext.isEnabled()))
            .arg(int(FFinish.isEnabled()));
    }

    QTabWidget FPages;
    QList<QLineEdit*> FBoxes;
    QPushButton FPre, FNext, FFinish;
    QLabel FProgress, FTitle;
    // Members are destroyed in reverse order, so the manager goes before the widgets it points to.
    TStepManager FManager;
};

TEST_F(StepManagerTest, ButtonsTabsAndLabelsFollowTheStep) {
    FManager.BindPageControl(&FPages);
    const struct {
        int Step;
        QString Buttons;
        QString Title;
        QString Progress;
    } expected[] = {
        {0, u"010"_s, u"1、请刷卡"_s, u"■□□"_s},
        {1, u"110"_s, u"2、会员信息"_s, u"□■□"_s},
        {2, u"101"_s, u"3、完成"_s, u"□□■"_s},
    };
    for (const auto& e : expected) {
        // Step 0 comes from binding alone, so only later steps need a move.
        if (e.Step > 0) {
            ASSERT_TRUE(FManager.NextStep());
        }
        EXPECT_EQ(FManager.StepIndex(), e.Step);
        EXPECT_EQ(ButtonStates(), e.Buttons) << e.Step;
        EXPECT_EQ(FTitle.text(), e.Title);
        EXPECT_EQ(FProgress.text(), e.Progress);
        EXPECT_EQ(FPages.currentIndex(), e.Step);
        // Only the current tab stays visible; the others are hidden, not removed.
        for (int page = 0; page < FPages.count(); ++page)
            EXPECT_EQ(FPages.isTabVisible(page), page == e.Step);
    }
    // NextStep at the last step returns false and leaves the step and its tab as they were.
    EXPECT_FALSE(FManager.NextStep()) << "no step after the last";
    EXPECT_EQ(FManager.StepIndex(), 2);
    EXPECT_TRUE(FPages.isTabVisible(2));
    ASSERT_TRUE(FManager.PreStep());
    // Back at the middle step both move buttons are on and Finish is off again.
    EXPECT_EQ(ButtonStates(), u"110"_s);
}

TEST_F(StepManagerTest, ARefusedChangeKeepsTheStepAndOnlyForwardMovesRaiseTheStepEvents) {
    QStringList events;
    bool allowIntoStep1 = false;
    // OnChangingTo is keyed by the target step; it gets the old and new index and can refuse the
    // move by clearing AAllow.
    FManager.OnChangingTo[1] = [&](int AOld, int ANew, bool& AAllow) {
        events << u"changing to 1 from %1 to %2"_s.arg(AOld).arg(ANew);
        AAllow = allowIntoStep1;
    };
    FManager.OnChangedTo[1] = [&](int, int) { events << u"changed to 1"_s; };
    FManager.OnChanged = [&](int AOld, int ANew) { events << u"changed %1→%2"_s.arg(AOld).arg(ANew); };
    FManager.BindPageControl(&FPages);
    // Binding reports -1 as the old step and raises no OnChangingTo or OnChangedTo.
    EXPECT_EQ(events, QStringList{u"changed -1→0"_s}) << "binding shows the first step without step events";

    events.clear();
    // The refusal makes NextStep return false and leaves the step, the visible tab and the buttons
    // unchanged.
    EXPECT_FALSE(FManager.NextStep());
    EXPECT_EQ(FManager.StepIndex(), 0);
    EXPECT_TRUE(FPages.isTabVisible(0));
    EXPECT_EQ(ButtonStates(), u"010"_s);
    EXPECT_EQ(events, QStringList{u"changing to 1 from 0 to 1"_s})
        << "a refused change raises no changed event";

    events.clear();
    allowIntoStep1 = true;
    EXPECT_TRUE(FManager.NextStep());
    // On an accepted move the order is the veto check, then the step's own event, then the general
    // OnChanged.
    EXPECT_EQ(events, (QStringList{u"changing to 1 from 0 to 1"_s, u"changed to 1"_s, u"changed 0→1"_s}));

    events.clear();
    FManager.NextStep();
    FManager.PreStep();
    // Only OnChanged fires: step 2 has no handlers, and returning into step 1 does not count as
    // entering it.
    EXPECT_EQ(events, (QStringList{u"changed 1→2"_s, u"changed 2→1"_s}))
        << "moving back into step 1 is no entry";
}

TEST_F(StepManagerTest, WithoutPagesBothMoveButtonsAreOff) {
    QTabWidget empty;
    FManager.BindPageControl(&empty);
    EXPECT_FALSE(FPre.isEnabled());
    EXPECT_FALSE(FNext.isEnabled());
    // With no pages the step stays at -1; Finish is not checked here.
    EXPECT_EQ(FManager.StepIndex(), -1);
}

}  // namespace
