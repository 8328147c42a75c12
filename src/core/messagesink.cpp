/*
 * Keeps one process-wide handler in a function-local static; SetHandler replaces it, and Show
 * calls it or answers 0.
 */
#include "core/messagesink.h"

namespace MessageSink {

namespace {
THandler& Handler() {
    static THandler handler;
    return handler;
}
}  // namespace

void SetHandler(THandler AHandler) {
    Handler() = std::move(AHandler);
}

int Show(const QString& AText, const QString& ACaption, int AFlags) {
    return Handler() ? Handler()(AText, ACaption, AFlags) : 0;
}

}  // namespace MessageSink
