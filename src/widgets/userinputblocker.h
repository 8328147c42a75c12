#pragma once

#include <QObject>

// While it lives, the application drops the user's clicks, keys and wheel turns instead of handling
// them. For work that keeps the event loop running (so the screen is repainted) while what those
// events would act on is being rebuilt.
class TUserInputBlocker : public QObject {
public:
    TUserInputBlocker();
    ~TUserInputBlocker() override;
    TUserInputBlocker(const TUserInputBlocker&) = delete;
    TUserInputBlocker& operator=(const TUserInputBlocker&) = delete;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
};
