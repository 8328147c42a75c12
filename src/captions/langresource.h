#pragma once

#include <QString>

// The caption tables shipped in the program's resources.
class TLangResource {
public:
    // The text of resource AResName of type AResType (names in any letter case), decoded from the shop's
    // code page; empty when there is no such resource.
    static QString ReadText(const QString& AResName, const QString& AResType);
};
