#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into the Received signal, delivered by the event loop, so that `kill` or
// Ctrl+C closes the program the orderly way instead of ending it in the middle of its work. One object
// at a time; on Windows it never fires.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject* AParent = nullptr);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // Puts our handlers back in place after a library has put in its own. The Firebird client does so
    // at its first attachment, and its handlers shut the engine down under the open session. Does
    // nothing while no object exists.
    static void Reinstall();

signals:
    void Received();

private:
    void Drain();

    QSocketNotifier* FNotifier = nullptr;
};
