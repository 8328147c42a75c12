// A monkey at the front desk: random clicks, keys and texts on the real main window and on every window it
// opens, for a minute (SALON_MONKEY_SECONDS for longer), from a seed printed at the start (SALON_MONKEY_SEED
// gives it back to replay a run). The windows are found, not named, so that every window joins as it is
// built. It fails on a crash, an exception, a window left open after its owner closed, a modal loop run
// outside the modal runner, or books that the ledger check finds broken afterwards.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <array>
#include <cstdio>
#include <random>

#include "app/mainform.h"
#include "audit/ledgercheck.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "data/firebird/dmfirebird.h"
#include "model/sys.h"
#include "packages/package.h"
#include "platform/programstarter.h"
#include "platform/ui/shellopen.h"
#include "support/shopday.h"
#include "support/ui/login.h"
#include "support/ui/testglobals.h"
#include "widgets/fadeouthintpanel.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int DefaultSeconds = 60;
constexpr int DeepestDialog = 4;  // dialogs opened from dialogs, beyond which the monkey declines them
constexpr int MostActionsInDialog = 25;
const QString OwnerPassword = u"8888"_s;

int EnvironmentInt(const char* AName, int ADefault) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(AName, &ok);
    return ok ? value : ADefault;
}

QString NameOf(const QWidget& AWidget) {
    const QString className = QString::fromLatin1(AWidget.metaObject()->className());
    return AWidget.objectName().isEmpty() ? className : className + u' ' + AWidget.objectName();
}

bool IsAncestor(const QWidget* AAncestor, const QWidget* AWidget) {
    for (const QWidget* widget = AWidget->parentWidget(); widget; widget = widget->parentWidget())
        if (widget == AAncestor) return true;
    return false;
}

// Windows that come and go by themselves: menus, tooltips and the fading hints.
bool IsTransient(const QWidget& AWindow) {
    const Qt::WindowType type = AWindow.windowType();
    return type == Qt::Popup || type == Qt::ToolTip || qobject_cast<const TFadeOutHintPanel*>(&AWindow);
}

class TMonkey {
public:
    explicit TMonkey(quint32 ASeed) : FRandom(ASeed) {
        // A window that runs a modal loop of its own instead of going through the modal runner would wait
        // for a person for ever; the watchdog notes it and closes it.
        FWatchdog.setInterval(200);
        QObject::connect(&FWatchdog, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !FOpen.contains(modal) && !TModalRunner::IsShownWhileWorking(*modal)) {
                // The file dialog's own question (overwrite a file?) is Qt's, not the program's.
                if (!qobject_cast<QFileDialog*>(modal->parentWidget()))
                    Fault(u"a modal loop outside the modal runner: "_s + NameOf(*modal));
                modal->close();
            }
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        FWatchdog.start();
    }

    QStringList Faults;
    int Actions = 0;
    int Dialogs = 0;

    void Fault(const QString& AText) {
        if (!Faults.contains(AText)) Faults << AText;
    }

    // One random action on AWindow; exceptions become faults.
    void Act(QWidget& AWindow) {
        ++Actions;
        try {
            const int kind = Pick(100);
            if (kind < 40)
                Click(AWindow);
            else if (kind < 70)
                PressKey(AWindow);
            else
                TypeText(AWindow);
        } catch (const std::exception& e) {
            Fault(u"an exception in "_s + NameOf(AWindow) + u": "_s + QString::fromLocal8Bit(e.what()));
        } catch (...) {
            Fault(u"an unknown exception in "_s + NameOf(AWindow));
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the modal runner does with each dialog while the monkey plays: shows it, plays into it, and
    // closes it if it is still open.
    int PlayDialog(QDialog& ADialog) {
        ++Dialogs;
        if (FOpen.size() > DeepestDialog) return QDialog::Rejected;
        FOpen.append(&ADialog);
        ADialog.setResult(QDialog::Rejected);
        ADialog.show();
        QCoreApplication::processEvents();
        const int actions = Pick(MostActionsInDialog + 1);
        for (int i = 0; i < actions && ADialog.isVisible(); ++i) Act(ADialog);
        if (ADialog.isVisible() && Pick(2) == 0) PressKey(ADialog, Qt::Key_Return);
        if (ADialog.isVisible()) ADialog.reject();
        if (ADialog.isVisible()) ADialog.done(QDialog::Rejected);  // it refused; the runner's caller goes on
        QCoreApplication::processEvents();
        FOpen.removeLast();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !IsTransient(*window) && IsAncestor(&ADialog, window))
                Fault(u"%1 left open after %2 closed"_s.arg(NameOf(*window), NameOf(ADialog)));
        return ADialog.result();
    }

    int AnswerMessage(const TMessageRequest& ARequest) {
        switch (ARequest.Flags & 0x0F) {
            case MB_OKCANCEL:
                return Pick(2) ? IDOK : IDCANCEL;
            case MB_YESNO:
                return Pick(2) ? IDYES : IDNO;
            case MB_YESNOCANCEL:
                return std::array{IDYES, IDNO, IDCANCEL}[size_t(Pick(3))];
            default:
                return IDOK;
        }
    }

private:
    int Pick(int ACount) { return std::uniform_int_distribution<int>(0, ACount - 1)(FRandom); }

    template <class T>
    T PickOf(const QList<T>& AItems) {
        return AItems[Pick(int(AItems.size()))];
    }

    // The widgets of AWindow a person could reach: shown, enabled, and in this window, not in one it opened.
    template <class TWidget = QWidget>
    QList<TWidget*> Reachable(QWidget& AWindow) const {
        QList<TWidget*> found;
        for (TWidget* widget : AWindow.findChildren<TWidget*>())
            if (widget->isVisible() && widget->isEnabled() && widget->window() == &AWindow) found << widget;
        return found;
    }

    void Click(QWidget& AWindow) {
        const QList<QWidget*> widgets = Reachable(AWindow);
        if (widgets.isEmpty()) return;
        QWidget* widget = PickOf(widgets);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) return ClickItem(*view);
        if (auto* tabs = qobject_cast<QTabBar*>(widget); tabs && tabs->count() > 0)
            return QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Pick(tabs->count())).center());
        if (qobject_cast<QComboBox*>(widget))
            return QTest::keyClick(widget, Pick(2) ? Qt::Key_Down : Qt::Key_Up);
        if (qobject_cast<QAbstractButton*>(widget))
            return QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // Anywhere on the rest; a painted view (the day view's grid) takes double clicks as well.
        const QPoint point(Pick(std::max(1, widget->width())), Pick(std::max(1, widget->height())));
        if (Pick(4) == 0)
            QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
        else
            QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }

    // A row of a list, a grid or the navigation tree, once or twice.
    void ClickItem(QAbstractItemView& AView) {
        QAbstractItemModel* model = AView.model();
        if (!model || model->rowCount() == 0) return QTest::mouseClick(AView.viewport(), Qt::LeftButton);
        QModelIndex index = model->index(Pick(model->rowCount()), Pick(std::max(1, model->columnCount())));
        if (model->rowCount(index.siblingAtColumn(0)) > 0 && Pick(2))
            index =
                model->index(Pick(model->rowCount(index.siblingAtColumn(0))), 0, index.siblingAtColumn(0));
        AView.scrollTo(index);
        const QPoint point = AView.visualRect(index).center();
        if (Pick(4) == 0)
            QTest::mouseDClick(AView.viewport(), Qt::LeftButton, {}, point);
        else
            QTest::mouseClick(AView.viewport(), Qt::LeftButton, {}, point);
    }

    QWidget* FocusIn(QWidget& AWindow) const {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == &AWindow ? focus : &AWindow;
    }

    void PressKey(QWidget& AWindow) {
        static const QList<int> keys = {
            Qt::Key_Return,    Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab,      Qt::Key_Backtab,
            Qt::Key_Space,     Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right,
            Qt::Key_Home,      Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Delete,
            Qt::Key_Backspace, Qt::Key_0,     Qt::Key_1,      Qt::Key_5,        Qt::Key_7,
            Qt::Key_9,         Qt::Key_A,     Qt::Key_Z,      Qt::Key_Period,   Qt::Key_Minus,
            Qt::Key_F1,        Qt::Key_F2,    Qt::Key_F3,     Qt::Key_F4,       Qt::Key_F5,
            Qt::Key_F6,        Qt::Key_F7,    Qt::Key_F8,     Qt::Key_F9,       Qt::Key_F10,
            Qt::Key_F11,       Qt::Key_F12};
        PressKey(AWindow, Qt::Key(PickOf(keys)));
    }

    void PressKey(QWidget& AWindow, Qt::Key AKey) {
        const Qt::KeyboardModifiers modifiers = Pick(8) == 0 ? Qt::ControlModifier : Qt::NoModifier;
        QTest::keyClick(FocusIn(AWindow), AKey, modifiers);
    }

    // Into a text box, as a person or a card reader types: the texts a shop sees and the ones that break
    // programs.
    void TypeText(QWidget& AWindow) {
        static const QList<QString> texts = {u"000001"_s,
                                             u"1"_s,
                                             u"0"_s,
                                             u"-1"_s,
                                             u"12.5"_s,
                                             u"0.005"_s,
                                             u"100.999"_s,
                                             u"99999999999999999999"_s,
                                             u"1e308"_s,
                                             u"nan"_s,
                                             u"inf"_s,
                                             u"-0"_s,
                                             u"张三"_s,
                                             u"法式美甲"_s,
                                             u"丽"_s,
                                             u"😀💅"_s,
                                             u"O'Brien"_s,
                                             u"\"quoted\""_s,
                                             u"a,b;c"_s,
                                             u"'; drop table t_Member; --"_s,
                                             u"=1+1"_s,
                                             u"\\"_s,
                                             QString(300, u'长'),
                                             u"8888"_s,
                                             u" "_s,
                                             u"€"_s,
                                             u"Ⅻ"_s};
        QList<QWidget*> boxes;
        for (QWidget* widget : Reachable(AWindow))
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                qobject_cast<QTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget))
                boxes << widget;
        if (boxes.isEmpty()) return;
        QWidget* box = PickOf(boxes);
        box->setFocus(Qt::OtherFocusReason);
        auto* line = qobject_cast<QLineEdit*>(box);
        const bool password = line && line->echoMode() != QLineEdit::Normal;
        if (line && Pick(2)) line->selectAll();
        const QString text = password && Pick(4) ? OwnerPassword : PickOf(texts);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        if (password || Pick(3) == 0) QTest::keyClick(box, Qt::Key_Return);
    }

    std::mt19937 FRandom;
    QList<QWidget*> FOpen;
    QTimer FWatchdog;
};

// The shop's day (members with money on their cards, paid orders), a package on sale and three open orders;
// the program folder is the current folder, so that files the monkey saves stay in it.
class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        FOldCurrent = QDir::currentPath();
        QDir::setCurrent(FFolder.Path());
        TProgramStarter::SetStarterForTests([](const QString&, const QStringList&) { return true; });
        SetShellOpenForTests([](const QString&) { return true; });
        TScopedModalHandler handler(LogInAs());
        ASSERT_TRUE(FForm.FormCreate());
        FForm.show();
        { TShopDay day(*AnyDB); }
        // A package on sale, so that the monkey sells it and checks out orders it pays.
        TPackage package{0, u"5次法式美甲"_s, 500, 30, 0, {{u"法式美甲"_s, 5}}};
        ASSERT_TRUE(TPackageCatalogue::Save(*AnyDB, package)) << AnyDB->LastError().toStdString();
        for (int order = 11; order <= 13; ++order) {
            ASSERT_TRUE(AnyDB->DoExecNonQuery(u"insert into t_Order (OrderID) values (%1)"_s.arg(order)));
            ASSERT_TRUE(AnyDB->DoExecNonQuery(
                u"insert into t_Service_Out (OutID, OrderID, ServiceName, OutQty, OriginalOutPrice, "
                "DiscountedOutPrice, WaiterName) values (%1, %2, '法式美甲', 1, 128, 128, '小美')"_s
                    .arg(order * 10)
                    .arg(order)));
        }
        ASSERT_TRUE(AnyDB->DoExecNonQuery(
            u"update t_Sys set ALLOW_DEDUCT_SERVICE_MONEY=1, ALLOW_DEDUCT_GOODS_MONEY=1 where SysID=1"_s));
        ASSERT_TRUE(AnyDB->CommitTrans());
        FForm.btnRefresh->click();
    }

    void TearDown() override {
        TProgramStarter::SetStarterForTests(nullptr);
        SetShellOpenForTests(nullptr);
        QDir::setCurrent(FOldCurrent);
    }

    TTestProgramFolder FFolder;
    TMainForm FForm;
    QString FOldCurrent;
};

TEST_F(MonkeyTest, EveryWindowSurvivesRandomUseAndTheBooksStaySound) {
    const quint32 seed =
        quint32(EnvironmentInt("SALON_MONKEY_SEED", int(std::random_device()() & 0x7FFFFFFF)));
    const int seconds = EnvironmentInt("SALON_MONKEY_SECONDS", DefaultSeconds);
    std::fprintf(stderr, "monkey seed %u for %d s (SALON_MONKEY_SEED=%u replays it)\n", seed, seconds, seed);
    RecordProperty("monkey_seed", std::to_string(seed));
    SCOPED_TRACE("SALON_MONKEY_SEED=" + std::to_string(seed));

    const QString database = Sys->dbFilePath();
    TMonkey monkey(seed);
    {
        TScopedModalHandler handler(
            [&monkey](QDialog& ADialog) { return monkey.PlayDialog(ADialog); },
            [&monkey](const TMessageRequest& ARequest) { return monkey.AnswerMessage(ARequest); });
        QElapsedTimer clock;
        clock.start();
        // A restore ends the program to start it again: the run ends with it.
        while (clock.elapsed() < seconds * 1000LL && FForm.isVisible()) monkey.Act(FForm);
    }
    {
        TScopedModalHandler closing;
        FForm.close();
        QTest::qWait(1500);  // the hints fade out
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !IsTransient(*window))
            monkey.Fault(NameOf(*window) + u" left open after the main window closed"_s);
    std::fprintf(stderr, "monkey: %d actions, %d dialogs\n", monkey.Actions, monkey.Dialogs);
    EXPECT_TRUE(monkey.Faults.isEmpty()) << monkey.Faults.join(u'\n').toStdString();

    TDmFirebird dm;
    TAnyDBFirebird session;
    session.BindIBDatabase(&dm.IBDatabase1, &dm.IBTransaction1);
    session.SetConnectionParams(TFirebirdConnectionParams::ForFile(database));
    ASSERT_TRUE(session.OpenConnection()) << session.LastError().toStdString();
    const TLedgerCheckResult ledger = TLedgerCheck::Run(session);
    QString findings = ledger.Summary();
    for (const TLedgerFinding& finding : ledger.Findings)
        findings +=
            u"\n%1: %2, %3"_s.arg(TLedgerCheck::RuleText(finding.Rule), finding.Subject, finding.Detail);
    EXPECT_TRUE(ledger.Sound()) << findings.toStdString();
}

}  // namespace
