/*
 * Checks that TModalRunner::DismissAll answers each open message box with the answer its button
 * set expects, and that it also rejects a dialog lying under the box. Each check queues DismissAll
 * on a zero-delay timer, so it runs only after the call under test has started its own event loop.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "core/messagesink.h"
#include "widgets/modalrunner.h"

using namespace Qt::StringLiterals;

namespace {

void DismissAllOnceShown() {
    // A zero delay fires on the next pass of an event loop, which is the modal loop of the box
    // shown right after this call.
    QTimer::singleShot(0, [] { TModalRunner::DismissAll(); });
}

TEST(ModalRunner, DismissAllAnswersEveryBoxWithItsSafeAnswer) {
    const struct {
        int Flags;
        int Answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},
    };
    for (const auto& c : cases) {
        DismissAllOnceShown();
        EXPECT_EQ(TModalRunner::ShowMessage(nullptr, u"继续吗？"_s, QString(), c.Flags | MB_ICONQUESTION),
                  c.Answer)
            << c.Flags;
    }
}

TEST(ModalRunner, DismissAllClosesABoxAndTheDialogUnderIt) {
    QDialog dialog;
    int answer = 0;
    // This timer fires inside Exec's loop, so the box opens over the running dialog and DismissAll
    // then finds both the box and the dialog.
    QTimer::singleShot(0, [&] {
        DismissAllOnceShown();
        answer = TModalRunner::ShowMessage(&dialog, u"保存吗？"_s, QString(), MB_YESNO);
    });
    EXPECT_EQ(TModalRunner::Exec(dialog), QDialog::Rejected);
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
