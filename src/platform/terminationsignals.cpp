/*
 * On Unix, turns SIGTERM and SIGINT into Received through a self-pipe. The handler writes the
 * signal number as one byte, and a socket notifier on the read end wakes the event loop. Drain
 * then empties the pipe and emits. The pipe ends live in file globals, so only one object may
 * exist; on Windows every member does nothing.
 */
#include "platform/terminationsignals.h"

#ifdef Q_OS_WIN

TTerminationSignals::TTerminationSignals(QObject* AParent) : QObject(AParent) {}

TTerminationSignals::~TTerminationSignals() = default;

void TTerminationSignals::Reinstall() {}

void TTerminationSignals::Drain() {}

#else

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

Q_LOGGING_CATEGORY(lcSignals, "salon.signals", QtWarningMsg)

namespace {

constexpr int CaughtSignals[] = {SIGTERM, SIGINT};

// The self-pipe: the handler may only do async-signal-safe work, so it writes one byte and the event
// loop does the rest.
int PipeRead = -1;
int PipeWrite = -1;

void OnSignal(int ASignal) {
    const int savedErrno = errno;
    const char byte = char(ASignal);
    // A failed write, such as to a full pipe, is ignored: bytes already waiting will still wake
    // the notifier.
    [[maybe_unused]] const ssize_t written = write(PipeWrite, &byte, 1);
    errno = savedErrno;
}

void SetHandler(void (*AHandler)(int)) {
    struct sigaction action {};
    action.sa_handler = AHandler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART keeps system calls the signal interrupts from failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : CaughtSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

TTerminationSignals::TTerminationSignals(QObject* AParent) : QObject(AParent) {
    int fds[2];
    // Without a pipe nothing is installed and FNotifier stays null, so the destructor and
    // Reinstall do nothing.
    if (pipe(fds) != 0) return;
    for (const int fd : fds) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);  // the program starts itself again after a restore
        fcntl(fd, F_SETFL, O_NONBLOCK);  // a full pipe must not stop the handler
    }
    PipeRead = fds[0];
    PipeWrite = fds[1];
    FNotifier = new QSocketNotifier(PipeRead, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::Drain);
    SetHandler(OnSignal);
}

TTerminationSignals::~TTerminationSignals() {
    if (!FNotifier) return;
    SetHandler(SIG_DFL);
    delete FNotifier;
    close(PipeRead);
    close(PipeWrite);
    PipeRead = PipeWrite = -1;
}

void TTerminationSignals::Reinstall() {
    if (PipeWrite < 0) return;
    SetHandler(OnSignal);
    qCInfo(lcSignals, "SIGTERM and SIGINT handlers put back in place");
}

void TTerminationSignals::Drain() {
    char bytes[16];
    // Several signals arriving together are read out in one pass and give one Received.
    while (read(PipeRead, bytes, sizeof bytes) > 0) {
    }
    emit Received();
}

#endif
