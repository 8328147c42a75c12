/*
 * Checks that TCatalogueEntry::Suggestions joins used values with defaults, first list first.
 * Blank entries are dropped, and so is any value already present in another letter case.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogueentry.h"

using namespace Qt::StringLiterals;

TEST(CatalogueEntryTest, SuggestionsKeepEachValueOnceInAnyCaseAndNoBlanks) {
    EXPECT_EQ(TCatalogueEntry::Suggestions({u"Gel"_s, u""_s, u"gel"_s, u"  "_s, u"次"_s},
                                           {u"次"_s, u"GEL"_s, u"钟"_s}),
              (QStringList{u"Gel"_s, u"次"_s, u"钟"_s}));
    EXPECT_EQ(TCatalogueEntry::Suggestions({}, {u"瓶"_s, u"盒"_s}), (QStringList{u"瓶"_s, u"盒"_s}));
}
