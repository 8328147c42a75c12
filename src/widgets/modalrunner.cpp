/*
 * Runs modal dialogs and message boxes through one place so that a scoped handler can answer them
 * in their stead. Handlers form a stack held in a function-local static, each one remembering the
 * one it covered. While a handler is active, every dialog and message is recorded in it and
 * answered by its callbacks or by fixed defaults, and no window is opened. Without a handler, real
 * dialogs and message boxes run, with message flags split into an icon part and a button part.
 * DismissAll closes modal windows one by one, giving message boxes their cancelling answer.
 */
#include "widgets/modalrunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "core/messagesink.h"

namespace {

TScopedModalHandler*& CurrentHandler() {
    static TScopedModalHandler* handler = nullptr;
    return handler;
}

QMessageBox::Icon IconOf(int AFlags) {
    // The icon part of the flags is the high nibble of the low byte; other bits are ignored.
    switch (AFlags & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(int AFlags) {
    // The button part is the low nibble; any value not handled here gives a single OK button.
    switch (AFlags & 0x0F) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

int AnswerOf(int AButton) {
    switch (AButton) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Cancel:
            return IDCANCEL;
        default:
            // An OK or any other button counts as IDOK, which includes a box closed without a
            // handled answer.
            return IDOK;
    }
}

void Dismiss(QWidget& AWindow) {
    if (auto* box = qobject_cast<QMessageBox*>(&AWindow)) {
        // A yes/no box cannot be closed; its safe answer is No.
        for (const QMessageBox::StandardButton answer :
             {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
            if (QAbstractButton* button = box->button(answer)) {
                button->click();
                return;
            }
        }
    }
    AWindow.close();
}

int FirstButtonAnswer(int AFlags) {
    const int buttons = AFlags & 0x0F;
    // This is the default answer when a handler has no message callback: IDYES for yes/no boxes,
    // IDOK otherwise.
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

}  // namespace

TScopedModalHandler::TScopedModalHandler(TDialogHandler AOnDialog, TMessageHandler AOnMessage)
    : FOnDialog(std::move(AOnDialog)), FOnMessage(std::move(AOnMessage)), FPrevious(CurrentHandler()) {
    // Handlers nest: each must be destroyed before the one it covers, since the destructor
    // restores FPrevious, not whichever handler is current.
    CurrentHandler() = this;
}

TScopedModalHandler::~TScopedModalHandler() {
    CurrentHandler() = FPrevious;
}

int TModalRunner::Exec(QDialog& ADialog) {
    if (TScopedModalHandler* handler = CurrentHandler()) {
        // Dialogs are recorded by object name, or by class name when that name is empty.
        handler->Dialogs << (ADialog.objectName().isEmpty()
                                 ? QString::fromLatin1(ADialog.metaObject()->className())
                                 : ADialog.objectName());
        // Without a dialog callback every dialog counts as rejected.
        return handler->FOnDialog ? handler->FOnDialog(ADialog) : int(QDialog::Rejected);
    }
    return ADialog.exec();
}

int TModalRunner::ShowMessage(QWidget* AOwner, const QString& AText, const QString& ACaption, int AFlags) {
    if (TScopedModalHandler* handler = CurrentHandler()) {
        const TMessageRequest request{AText, ACaption, AFlags};
        handler->Messages << request;
        return handler->FOnMessage ? handler->FOnMessage(request) : FirstButtonAnswer(AFlags);
    }
    QString text = AText;
    // Windows-style line breaks are turned into plain newlines before the text is shown.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(IconOf(AFlags), ACaption, text, ButtonsOf(AFlags),
                    AOwner ? AOwner : QApplication::activeWindow());
    return AnswerOf(box.exec());
}

namespace {

const char* const ShownWhileWorkingProperty = "salonShownWhileWorking";

}  // namespace

void TModalRunner::ShowWhileWorking(QWidget& AWindow) {
    AWindow.setProperty(ShownWhileWorkingProperty, true);
    AWindow.setWindowModality(Qt::ApplicationModal);
    AWindow.show();
}

bool TModalRunner::IsShownWhileWorking(const QWidget& AWindow) {
    return AWindow.property(ShownWhileWorkingProperty).toBool();
}

void TModalRunner::DismissAll() {
    // activeModalWidget gives the topmost modal window each pass, so the loop works from the top
    // of the stack down.
    while (QWidget* window = QApplication::activeModalWidget()) {
        Dismiss(*window);
        // A table editor first leaves its detail form, dropping the pending row; asked again it closes.
        if (window->isVisible()) Dismiss(*window);
        if (window->isVisible()) return;  // it refused to close; leave the rest to its own rules
    }
}
