#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// What a message box was asked to show.
struct TMessageRequest {
    QString Text;
    QString Caption;
    int Flags = 0;
};

// The one way the program shows a modal window or a message box. Normally the dialog runs its own event
// loop; a test installs a TScopedModalHandler and answers instead, so every flow runs without a person.
class TModalRunner {
public:
    // Runs ADialog modally; the result is the dialog's (QDialog::Accepted, Rejected or its own code).
    static int Exec(QDialog& ADialog);
    // A message box with the usual flags (buttons + icon); the answer is IDOK, IDCANCEL, IDYES or IDNO.
    static int ShowMessage(QWidget* AOwner, const QString& AText, const QString& ACaption, int AFlags);
    // Shows AWindow modal to the whole program without a loop of its own, for work the caller does
    // meanwhile (a restore with the connection closed): the other windows take no input until it closes.
    static void ShowWhileWorking(QWidget& AWindow);
    // Whether AWindow was shown so, rather than running a modal loop that bypasses this runner.
    static bool IsShownWhileWorking(const QWidget& AWindow);
    // The program is being closed from outside: closes every modal window and message box now open, from
    // the innermost out. A box answers Cancel, else No, else OK, so nothing is agreed to on the way out.
    static void DismissAll();
};

// For tests: answers every modal window and message box shown while it lives, and records them.
// Without a dialog handler a dialog is rejected; without a message handler a box gets its first button.
class TScopedModalHandler {
public:
    using TDialogHandler = std::function<int(QDialog&)>;
    using TMessageHandler = std::function<int(const TMessageRequest&)>;

    explicit TScopedModalHandler(TDialogHandler AOnDialog = {}, TMessageHandler AOnMessage = {});
    ~TScopedModalHandler();
    TScopedModalHandler(const TScopedModalHandler&) = delete;
    TScopedModalHandler& operator=(const TScopedModalHandler&) = delete;

    QList<TMessageRequest> Messages;
    QStringList Dialogs;  // object names (or class names) of the dialogs shown

private:
    friend class TModalRunner;
    TDialogHandler FOnDialog;
    TMessageHandler FOnMessage;
    TScopedModalHandler* FPrevious;
};
