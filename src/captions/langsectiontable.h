#pragma once

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "captions/langtable.h"

// A caption table as an owning list of sections, each named by its member AKey. Both tables find their
// sections the same way; they differ only in what an entry becomes.
template <class TSection, QString TSection::*AKey>
class TLangSectionTable : public TLangTable {
public:
    int Count() const { return int(FSections.size()); }

protected:
    // By key, any letter case; nullptr when there is no such section.
    TSection* FindSection(const QString& AKeyValue) const {
        const auto found =
            std::find_if(FSections.begin(), FSections.end(), [&AKeyValue](const auto& ASection) {
                return ((*ASection).*AKey).compare(AKeyValue, Qt::CaseInsensitive) == 0;
            });
        return found == FSections.end() ? nullptr : found->get();
    }

    // The section that entries are added to.
    TSection& Current() { return *FCurrent; }

    void Clear() override {
        FCurrent = nullptr;
        FSections.clear();
    }

    void BeginSection(const QString& AKeyValue) override {
        FCurrent = FindSection(AKeyValue);
        if (FCurrent) return;
        FSections.push_back(std::make_unique<TSection>(AKeyValue));
        FCurrent = FSections.back().get();
    }

private:
    std::vector<std::unique_ptr<TSection>> FSections;
    TSection* FCurrent = nullptr;
};
