#pragma once

#include <QString>
#include <functional>

// Message-box flags and answers, with the values the stored settings and callers use.
enum TMessageFlag : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_ICONERROR = 16,
    MB_ICONQUESTION = 32,
    MB_ICONWARNING = 48,
    MB_ICONINFORMATION = 64,
};
enum TMessageAnswer : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// How code without windows tells the cashier something: the windows side connects the handler to the
// message box at start-up. Without a handler nothing is shown and the answer is 0.
namespace MessageSink {

using THandler = std::function<int(const QString& AText, const QString& ACaption, int AFlags)>;
void SetHandler(THandler AHandler);
int Show(const QString& AText, const QString& ACaption, int AFlags);

}  // namespace MessageSink
