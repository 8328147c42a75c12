/*
 * Tells separators by their caption and finds an entry by name, depth-first, this entry before its
 * sub-entries.
 */
#include "app/menuentry.h"

using namespace Qt::StringLiterals;

bool TMenuEntry::IsSeparator() const {
    return Caption == u"-"_s;
}

TMenuEntry* TMenuEntry::Find(const QString& AName) {
    if (Name == AName) return this;
    for (TMenuEntry& item : Items) {
        if (TMenuEntry* found = item.Find(AName)) return found;
    }
    return nullptr;
}
