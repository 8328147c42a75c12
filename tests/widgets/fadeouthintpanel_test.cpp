/*
 * Tests where TFadeOutHintPanel places itself over a host control, which icon and alignment each
 * flag gives, and that hints shown through TProcedure each close on their own timer. Every case
 * builds a fresh THost, an 800×500 window holding either a two-column QTreeWidget or a plain
 * widget at (10, 20, 600, 300). The panel is expected to be parented to the window, not the
 * control.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "widgets/fadeouthintpanel.h"
#include "widgets/procedure.h"

using namespace Qt::StringLiterals;

namespace {

const QRect ControlGeometry(10, 20, 600, 300);

// A window holding one control: a list whose columns add up to AColumnsWidth, or a plain widget.
class THost {
public:
    explicit THost(int AColumnsWidth, const QRect& AGeometry = ControlGeometry) {
        Window.resize(800, 500);
        if (AColumnsWidth > 0) {
            auto* list = new QTreeWidget(&Window);
            list->setColumnCount(2);
            // Without this the last column would stretch, and the widths set below would not hold.
            list->header()->setStretchLastSection(false);
            // The second column takes the remainder, so odd totals add up exactly: 201 splits as
            // 100 and 101.
            list->setColumnWidth(0, AColumnsWidth / 2);
            list->setColumnWidth(1, AColumnsWidth - AColumnsWidth / 2);
            Control = list;
        } else {
            Control = new QWidget(&Window);
        }
        Control->setGeometry(AGeometry);
    }

    QWidget Window;
    QWidget* Control;
};

// Runs pending deleteLater deletions at once, since the test has no event loop.
void DeleteLaterNow() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Worked numbers: the control spans x 10–610 and y 20–320, so its centre is (310, 170), and a
// 70-high panel sits at y 170−35 = 135. A 180-wide panel sits at x 310−90 = 220. A 300-wide panel
// sits at x 160. Over 200 px of columns the centre is 10+100 = 110, giving x 110−150 = −40.
TEST(FadeOutHintPanel, Placement) {
    using TPlace = std::function<TFadeOutHintPanel*(QWidget*)>;
    const auto centre = [](int AWidth, int AHeight) -> TPlace {
        return [=](QWidget* AControl) {
            auto* panel = new TFadeOutHintPanel;
            panel->SetPosition_Center(AControl, AWidth, AHeight);
            return panel;
        };
    };
    const auto overColumns = [](int AWidth, int AHeight) -> TPlace {
        return [=](QWidget* AControl) {
            return TFadeOutHintPanel::T_ShowPanel_Center(AControl, AWidth, AHeight, u"x"_s, 1000);
        };
    };
    const struct {
        const char* Name;
        int ColumnsWidth;  // 0: not a list
        TPlace Place;
        QRect Expected;
    } cases[] = {
        {"narrow columns limit the width, centred on the whole list",
         200,
         centre(300, 70),
         {220, 135, 180, 70}},
        {"columns within 80 pixels of the width count as full", 550, centre(300, 70), {160, 135, 300, 70}},
        {"centred over narrow columns, not shrunk", 200, overColumns(300, 70), {-40, 135, 300, 70}},
        {"columns wider than the list centre over the list", 800, overColumns(300, 70), {160, 135, 300, 70}},
        {"given size centred, whatever the columns",
         200,
         [](QWidget* AControl) { return TFadeOutHintPanel::T_ShowPanel(AControl, 300, 70, u"x"_s, 1000); },
         {160, 135, 300, 70}},
        {"the control's own size", 0,
         [](QWidget* AControl) { return TFadeOutHintPanel::T_ShowPanel(AControl, u"x"_s, 1000); },
         ControlGeometry},
        {"full size at the parent's corner",
         0,
         [](QWidget* AControl) { return TFadeOutHintPanel::T_ShowPanel_Full(AControl, u"x"_s, 1000); },
         {0, 0, 600, 300}},
    };
    for (const auto& c : cases) {
        THost host(c.ColumnsWidth);
        TFadeOutHintPanel* panel = c.Place(host.Control);
        // The window is expected as parent in every case, which is why the coordinates are in the
        // window's space.
        EXPECT_EQ(panel->parentWidget(), &host.Window) << c.Name;
        EXPECT_EQ(panel->geometry(), c.Expected) << c.Name;
    }
}

// Expected geometry is the control inset by 10 on every side: 5+10 = 15, 250−20 = 230 and 60−20 =
// 40, instead of the requested 300×70.
TEST(FadeOutHintPanel, ControlSmallerThanTheHint) {
    THost host(0, QRect(5, 5, 250, 60));
    auto* panel = new TFadeOutHintPanel;
    panel->SetPosition_Center(host.Control, 300, 70);
    EXPECT_EQ(panel->geometry(), QRect(15, 15, 230, 40));
}

// Flags 16, 48 and 64 give the stop, warning and information icons. 0 and 52 give none. The named
// Show methods must match the flagged icons.
TEST(FadeOutHintPanel, IconByFlag) {
    using TShow = std::function<void(TFadeOutHintPanel&)>;
    const auto flag = [](int AFlag) -> TShow {
        return [=](TFadeOutHintPanel& APanel) { APanel.ShowHintText(u"请先选择一个单子"_s, 1000, AFlag); };
    };
    const struct {
        const char* Name;
        TShow Show;
        QString Icon;
    } cases[] = {
        {"16", flag(16), u":/icons/Stop_Ico.png"_s},
        {"48", flag(48), u":/icons/Warning_Ico.png"_s},
        {"64", flag(64), u":/icons/Information_Ico.png"_s},
        {"0", flag(0), {}},
        {"52", flag(52), {}},
        {"stop", [](TFadeOutHintPanel& APanel) { APanel.ShowStopText(u"x"_s, 1000); },
         u":/icons/Stop_Ico.png"_s},
        {"warning", [](TFadeOutHintPanel& APanel) { APanel.ShowWarningText(u"x"_s, 1000); },
         u":/icons/Warning_Ico.png"_s},
        {"information", [](TFadeOutHintPanel& APanel) { APanel.ShowInformationText(u"x"_s, 1000); },
         u":/icons/Information_Ico.png"_s},
    };
    for (const auto& c : cases) {
        THost host(0);
        // The window is shown because isVisible is only true when the panel's ancestors are
        // visible too.
        host.Window.show();
        auto* panel = new TFadeOutHintPanel;
        panel->SetPosition_Center(host.Control, 300, 70);
        c.Show(*panel);
        const auto* image = panel->findChild<QLabel*>(u"FImage"_s);
        const auto* label = panel->findChild<QLabel*>(u"FLabel"_s);
        ASSERT_TRUE(image && label);
        EXPECT_TRUE(panel->isVisible()) << c.Name;
        // With no icon, the image label is expected to shrink to 1 pixel and the text to centre.
        // With an icon, the image is a square of the panel's height and the text is left-aligned.
        if (c.Icon.isEmpty()) {
            EXPECT_TRUE(image->pixmap().isNull()) << c.Name;
            EXPECT_EQ(image->width(), 1) << c.Name;
            EXPECT_EQ(label->alignment(), Qt::AlignCenter) << c.Name;
        } else {
            EXPECT_EQ(image->pixmap().toImage(), QPixmap(c.Icon).toImage()) << c.Name;
            EXPECT_EQ(image->width(), panel->height()) << c.Name;
            EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter) << c.Name;
        }
    }
}

// Two hints on the same control must coexist. Ending the first must neither delete the second nor
// hide it.
TEST(FadeOutHintPanel, SharedHintEndsOnItsOwnTimer) {
    THost host(200);
    host.Window.show();
    TProcedure::ShowHintText(host.Control, u"请先选择一个单子"_s, 48);
    TProcedure::ShowHintText(host.Control, u"一项服务也没有！"_s, 48);
    const QList<TFadeOutHintPanel*> hints = host.Window.findChildren<TFadeOutHintPanel*>();
    ASSERT_EQ(hints.size(), 2);
    // QPointer becomes null when its panel is deleted, which is how the test sees each deletion.
    QPointer<TFadeOutHintPanel> first = hints[0];
    QPointer<TFadeOutHintPanel> second = hints[1];
    EXPECT_EQ(first->Caption(), u"请先选择一个单子"_s);
    // Same place as the narrow-columns case above: 180 wide, centred at x 310.
    EXPECT_EQ(first->geometry(), QRect(220, 135, 180, 70));
    EXPECT_EQ(first->palette().color(QPalette::Window), QColor(0xA6, 0xCA, 0xF0));
    const auto* timer = first->findChild<QTimer*>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive() && timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);

    // OnTimer is called directly rather than waiting for the 1000 ms timer, and DeleteLaterNow
    // then completes the deletion it requested.
    first->OnTimer();
    DeleteLaterNow();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    second->OnTimer();
    DeleteLaterNow();
    EXPECT_TRUE(second.isNull());
}
