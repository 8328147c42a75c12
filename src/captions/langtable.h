#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "data/dataset/field.h"

// The text format both caption tables share: "[key]" section headers, "$" lines, "//" comments and
// comma-separated entries. Subclasses turn the entries of each section into their own records.
class TLangTable {
public:
    virtual ~TLangTable() = default;

    // Clears the table and reads AText into it.
    void LoadFromText(QStringView AText);

protected:
    virtual void Clear() = 0;
    // Makes the section of AKey current, adding it when no section has that key yet (any letter case).
    virtual void BeginSection(const QString& AKey) = 0;
    // One entry of the current section, split into its parts; the subclass ignores a wrong count of parts.
    virtual void AddEntry(const QStringList& AParts) = 0;

    // "0"/"left", "1"/"center", "2"/"right" in any case; anything else is left.
    static TAlignment ParseAlignment(QStringView AText);
    // A width that is not a whole number reads as 0.
    static int ParseWidth(QStringView AText);

private:
    void ReadLine(QStringView ALine, bool& AInSection);
    static QStringList SplitEntry(QStringView ALine);
};
