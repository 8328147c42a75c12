/*
 * Tests TSpecialDiscountList's text form, one "kind,category=rate1,rate2" line per entry, and the
 * kind names shown for entries. It covers lookup by kind and category, and TMemberLevelList
 * loading levels together with their special discounts. The kinds are compared as integers: 0 is a
 * service category, 1 is a goods category, and 2 is shown with a bare name. Parsed lists are
 * checked entry by entry through ExpectEntries.
 */
#include <gtest/gtest.h>

#include "model/memberlevel.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

struct TEntryRow {
    int Kind;
    QString Name;
    double Discount1;
    double Discount2;
};

void ExpectEntries(const TSpecialDiscountList& AList, const std::vector<TEntryRow>& AExpected) {
    // Checking the count first stops the helper before it indexes past either list.
    ASSERT_EQ(AList.Count(), int(AExpected.size()));
    for (int i = 0; i < AList.Count(); ++i) {
        // The trace names the entry index in any failure below.
        SCOPED_TRACE(i);
        EXPECT_EQ(int(AList[i]->TypeKind), AExpected[size_t(i)].Kind);
        EXPECT_EQ(AList[i]->TypeName, AExpected[size_t(i)].Name);
        EXPECT_DOUBLE_EQ(AList[i]->Discount1, AExpected[size_t(i)].Discount1);
        EXPECT_DOUBLE_EQ(AList[i]->Discount2, AExpected[size_t(i)].Discount2);
    }
}

}  // namespace

TEST(SpecialDiscountText, ReadsEachLineIntoAnEntry) {
    const struct {
        QString Text;
        std::vector<TEntryRow> Expected;
    } cases[] = {
        {u""_s, {}},
        {u"1,X=0.9"_s, {{1, u"X"_s, 0.9, 1}}},  // rate 2 missing
        {u"1,X=0.90,1.00\r\n"_s, {{1, u"X"_s, 0.9, 1}}},
        {u"no equals sign"_s, {{0, u""_s, 1, 1}}},
        {u"0,美甲"_s, {{0, u""_s, 1, 1}}},
        {u"1X=0.5,0.6"_s, {{0, u""_s, 0.5, 0.6}}},  // no "," before "=": no category
        {u"x,A=abc,0.5"_s, {{0, u"A"_s, 1, 0.5}}},  // unreadable kind and rate
        {u"2,Z=0.5,0.6"_s, {{2, u"Z"_s, 0.5, 0.6}}},
        {u"0,A=0.8,0.9\n1,B=0.7,0.6\r0,C=0.5,0.4\r\n"_s,
         {{0, u"A"_s, 0.8, 0.9}, {1, u"B"_s, 0.7, 0.6}, {0, u"C"_s, 0.5, 0.4}}},
        // The later line of the same kind and category wins, in place, with its case of the name.
        {u"0,Nail=0.8,0.9\r\n1,nail=0.5,0.5\r\n0,NAIL=0.7\r\n"_s,
         {{0, u"NAIL"_s, 0.7, 1}, {1, u"nail"_s, 0.5, 0.5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TSpecialDiscountList list;
        list.SetDiscountTexts(c.Text);
        ExpectEntries(list, c.Expected);
    }
}

TEST(SpecialDiscountText, WritesTwoDecimalsAndReadsBackRounded) {
    TSpecialDiscountList list;
    // An empty list writes empty text.
    EXPECT_EQ(list.DiscountTexts(), u""_s);
    TSpecialDiscount* goods = list.AddNew();
    // Kind 1 is tkGoods. The second entry below keeps the kind AddNew gave it, which the written
    // text shows as 0.
    goods->TypeKind = tkGoods;
    goods->TypeName = u"X"_s;
    goods->Discount1 = 0.9;
    TSpecialDiscount* service = list.AddNew();
    service->TypeName = u"美甲"_s;
    service->Discount1 = 0.876;
    service->Discount2 = 0.333;
    const QString text = list.DiscountTexts();
    // Each line ends in "\r\n". Rates are written with two decimals: 0.876 becomes 0.88, 0.333
    // becomes 0.33, and the untouched second rate becomes 1.00.
    EXPECT_EQ(text, u"1,X=0.90,1.00\r\n0,美甲=0.88,0.33\r\n"_s);

    TSpecialDiscountList read;
    read.SetDiscountTexts(text);
    ExpectEntries(read, {{1, u"X"_s, 0.9, 1}, {0, u"美甲"_s, 0.88, 0.33}});
    // Read back, the rounded values write the same text again.
    EXPECT_EQ(read.DiscountTexts(), text);
}

TEST(SpecialDiscount, TypeKindNameBothWays) {
    const struct {
        int Kind;
        QString Name;
        QString KindName;
    } shown[] = {
        {0, u"美甲"_s, u"服务\\美甲"_s},
        {1, u"X"_s, u"商品\\X"_s},
        {2, u"Z"_s, u"Z"_s},
    };
    for (const auto& s : shown) {
        TSpecialDiscount entry;
        entry.TypeKind = TTypeKind(s.Kind);
        entry.TypeName = s.Name;
        EXPECT_EQ(entry.TypeKindName(), s.KindName);
    }

    const struct {
        QString KindName;
        int Kind;
        QString Name;
    } written[] = {
        {u"服务\\美甲"_s, 0, u"美甲"_s}, {u"商品\\X"_s, 1, u"X"_s},       {u"商品"_s, 1, u""_s},
        {u"其它\\Y"_s, 0, u"Y"_s},       {u"商品\\a\\b"_s, 1, u"a\\b"_s},
    };
    for (const auto& w : written) {
        SCOPED_TRACE(w.KindName.toStdString());
        TSpecialDiscount entry;
        // Starting from kind 2 shows that every written name sets the kind.
        entry.TypeKind = TTypeKind(2);
        entry.SetTypeKindName(w.KindName);
        EXPECT_EQ(int(entry.TypeKind), w.Kind);
        EXPECT_EQ(entry.TypeName, w.Name);
    }
}

TEST(SpecialDiscount, FindsByKindAndCategoryInAnyCase) {
    TSpecialDiscountList list;
    // The two entries share a category but differ in kind, so kind decides which one each lookup
    // returns.
    list.SetDiscountTexts(u"1,Polish=0.9\r\n0,Polish=0.8\r\n"_s);
    EXPECT_EQ(list.Find_ByGoodsType(u"polish"_s), list[0]);
    EXPECT_EQ(list.Find_ByServiceType(u"POLISH"_s), list[1]);
    EXPECT_EQ(list.Find(tkService, u"Care"_s), nullptr);
    EXPECT_EQ(list.Find_ByKindName(u"服务\\polish"_s), list[1]);
    EXPECT_EQ(list.Find_ByKindName(u"商品\\Polish"_s), list[0]);
    // A category without a kind word finds nothing.
    EXPECT_EQ(list.Find_ByKindName(u"Polish"_s), nullptr);
}

TEST(MemberLevelList, LoadsByNameWithTheirSpecialDiscounts) {
    TTestDatabase database;
    TAnyDB& db = database.DB();
    // ascii_char(13) and ascii_char(10) put a real CR LF into the stored text, which splits it
    // into two entries.
    ASSERT_TRUE(db.DoExecNonQuery(
        u"insert into t_Member_Level (MemberLevelName, ServiceDiscount1, ServiceDiscount2, GoodsDiscount1, "
        "GoodsDiscount2, SpecialDiscountTexts) values ('Gold', 0.8, 0.9, 0.85, 0.95, "
        "'0,美甲=0.70,0.80' || ascii_char(13) || ascii_char(10) || '1,X=0.9')"_s));
    TMemberLevelList levels;
    levels.AddNew();  // emptied by the load
    levels.LoadFromDB(db);
    ASSERT_EQ(levels.Count(), 2);
    // The test database already holds this level, and it loads after the inserted one.
    EXPECT_EQ(levels[1]->MemberLevelName, u"普通会员"_s);  // the delivered level, after "Gold"
    EXPECT_TRUE(levels[1]->SpecialDiscountList().IsEmpty());

    // Names are matched ignoring case, and the result is the same object held in the list.
    const TMemberLevel* gold = levels.FindByName(u"gOLD"_s);
    ASSERT_EQ(gold, levels[0]);
    EXPECT_DOUBLE_EQ(gold->ServiceDiscount1, 0.8);
    EXPECT_DOUBLE_EQ(gold->GoodsDiscount2, 0.95);
    ExpectEntries(gold->SpecialDiscountList(), {{0, u"美甲"_s, 0.7, 0.8}, {1, u"X"_s, 0.9, 1}});
    EXPECT_EQ(levels.FindByName(u"银卡"_s), nullptr);
}
