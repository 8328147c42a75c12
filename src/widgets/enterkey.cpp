/*
 * Binds a widget's Enter and Return presses to a callback through an event filter that the widget
 * owns. The filter is parented to the widget, so it is deleted together with it.
 */
#include "widgets/enterkey.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

bool IsEnter(const QEvent* AEvent) {
    if (AEvent->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(AEvent)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

class TEnterKeyFilter : public QObject {
public:
    TEnterKeyFilter(QWidget* AWidget, std::function<void()> AAction)
        : QObject(AWidget), FAction(std::move(AAction)) {}

protected:
    // Only key presses of Enter or Return are consumed; every other event goes to the default
    // handling.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
        if (!IsEnter(AEvent)) return QObject::eventFilter(AWatched, AEvent);
        FAction();
        return true;
    }

private:
    std::function<void()> FAction;
};

}  // namespace

void OnEnterKey(QWidget* AWidget, std::function<void()> AAction) {
    AWidget->installEventFilter(new TEnterKeyFilter(AWidget, std::move(AAction)));
}
