/*
 * Installs itself as an event filter on the application object for as long as it lives and
 * swallows mouse, key, shortcut, wheel, context-menu and touch events. Every other event type goes
 * on to QObject's default filter.
 */
#include "widgets/userinputblocker.h"

#include <QCoreApplication>
#include <QEvent>

TUserInputBlocker::TUserInputBlocker() {
    QCoreApplication::instance()->installEventFilter(this);
}

TUserInputBlocker::~TUserInputBlocker() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TUserInputBlocker::eventFilter(QObject* AWatched, QEvent* AEvent) {
    switch (AEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            // Returning true stops the event here, so no watched object receives it.
            return true;
        default:
            return QObject::eventFilter(AWatched, AEvent);
    }
}
