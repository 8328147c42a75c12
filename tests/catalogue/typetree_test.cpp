/*
 * Checks how TTypeTree::ChildNodeTexts maps item types to the root's child nodes, both from a
 * plain list and from a TServiceList.
 */
#include <gtest/gtest.h>

#include "catalogue/typetree.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

TEST(TypeTreeTest, ChildNodesGatherTheCatchAllLastAndMergeLetterCase) {
    const struct {
        const char* Case;
        QStringList Types;
        QStringList Nodes;
    } Cases[] = {
        {"no items", {}, {}},
        {"catch-all forms", {u"其他"_s, u"Gel"_s, u""_s, u"其它"_s, u"  "_s}, {u"Gel"_s, u"其它"_s}},
        {"letter case, first met wins",
         {u"Polish"_s, u"Care"_s, u"POLISH"_s, u"polish"_s},
         {u"Polish"_s, u"Care"_s}},
        {"the root's own text", {u"全部"_s, u"Care"_s}, {u"Care"_s}},
        {"no catch-all needed", {u"Care"_s, u"其它们"_s}, {u"Care"_s, u"其它们"_s}},
    };
    // Blank types and both catch-all spellings collapse into one "其它" placed last. Letter-case
    // variants merge under the first spelling met, and the root's own text is dropped. A longer
    // text that only begins with the catch-all stays a type of its own.
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(TTypeTree::ChildNodeTexts(c.Types), c.Nodes);
    }
}

TEST(TypeTreeTest, ServiceTypesCountWithoutTheirBlanks) {
    TServiceList services;
    // " Gel " is trimmed and merges with Gel, and the space-only type counts as blank, which
    // yields the catch-all.
    for (const QString& type : {u" Gel "_s, u"Gel"_s, u" "_s}) services.AddNew()->ServiceType = type;
    EXPECT_EQ(TTypeTree::ChildNodeTexts(services), (QStringList{u"Gel"_s, u"其它"_s}));
}
