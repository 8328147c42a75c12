#pragma once

#include <QList>
#include <QString>

#include "core/messagesink.h"

// Collects the message boxes that logic shows through the message sink while it lives; each is answered
// with OK.
class TBoxes {
public:
    struct TBox {
        QString Text;
        QString Caption;
        int Flags;
    };
    TBoxes() {
        MessageSink::SetHandler([this](const QString& text, const QString& caption, int flags) {
            Shown << TBox{text, caption, flags};
            return IDOK;
        });
    }
    ~TBoxes() { MessageSink::SetHandler(nullptr); }
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;

    QList<TBox> Shown;
};
