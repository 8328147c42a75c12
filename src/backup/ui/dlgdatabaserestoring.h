#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
struct TRestoreProgress;

// "恢复": stays in front, in the middle of the desktop, while a restore copies records. Shown, it blocks
// input to every other window; it runs no event loop of its own: the restore runs in the caller and lets
// the event loop paint this window as it goes.
class TDlgDatabaseRestoring : public QDialog {
    Q_OBJECT
public:
    explicit TDlgDatabaseRestoring(QWidget* AParent = nullptr);

    // Shows what the restore is doing and lets pending events (painting) through.
    void ShowProgress(const TRestoreProgress& AProgress);

    QLabel* lblTitle;
    QLabel* lblProgress;
    QProgressBar* pbProgress;

protected:
    void showEvent(QShowEvent* AEvent) override;
};
