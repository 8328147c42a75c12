/*
 * Tests that TPagedQuery reads an ordered select in pages of PageSize rows, runs an optional page
 * handler over each page before it joins the rows, and can read everything that is left in one
 * call. The helpers build the key list each step should show and a handler that drops keys
 * divisible by ten.
 */
#include <gtest/gtest.h>

#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/pagedquery.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

// Collects the first column of every row as ints, in row order.
QList<int> IDs(const TDataSet& ARows) {
    QList<int> ids;
    for (int row = 0; row < ARows.RecordCount(); ++row) ids << ARows.RowValue(row, 0).toInt();
    return ids;
}

// Expected keys 1..ALast; with AWithTens false the multiples of ten are left out, so ALast 20
// gives 1..9 and 11..19.
QList<int> IDsUpTo(int ALast, bool AWithTens) {
    QList<int> ids;
    for (int id = 1; id <= ALast; ++id) {
        if (AWithTens || id % 10 != 0) ids << id;
    }
    return ids;
}

// Keeps the rows whose key is not a multiple of ten.
void DropTens(TDataSet& APage) {
    QList<QVariantList> kept;
    for (int row = 0; row < APage.RecordCount(); ++row) {
        if (APage.RowValue(row, 0).toInt() % 10 != 0) kept << QVariantList{APage.RowValue(row, 0)};
    }
    // Replaces the page's rows with the kept ones, one column each, so the handler shrinks the
    // page in place.
    APage.LoadRows(kept);
}

}  // namespace

// Each page goes on where the statement left off, however many rows the page handler dropped; the rest
// comes at once when every row is wanted.
TEST(PagedQuery, PagesGoOnWhereTheStatementLeftOff) {
    TTestDatabase t;
    TAnyDB& db = t.DB();
    // Two full pages plus a partial third, so FetchAll still has rows to read after the two page
    // steps.
    const int count = TPagedQuery::PageSize * 2 + 50;
    for (int id = 1; id <= count; ++id)
        ASSERT_TRUE(db.DoExecNonQuery(u"insert into t_Goods_Out (OutID) values (%1)"_s.arg(id)));
    const auto prepare = [](TAnyDB& ADB) {
        ADB.ClearParamsAndSqlText();
        ADB.AddSqlText(u"select OutID from t_Goods_Out order by OutID"_s);
    };

    for (const bool dropTens : {false, true}) {
        SCOPED_TRACE(dropTens ? "tens dropped" : "every row");
        // A default-constructed TOnPage means no handler, so every row is kept.
        TPagedQuery pages(prepare, dropTens ? TPagedQuery::TOnPage(DropTens) : TPagedQuery::TOnPage());
        TDataSet rows;
        ASSERT_TRUE(pages.Open(db, rows));
        // With tens dropped the first page holds fewer than PageSize rows, yet it still ends at
        // key PageSize, so the next page must start from the statement's position and not from the
        // row count.
        EXPECT_EQ(IDs(rows), IDsUpTo(TPagedQuery::PageSize, !dropTens));
        EXPECT_TRUE(pages.HasMore());
        ASSERT_TRUE(pages.FetchMore(db, rows));
        EXPECT_EQ(IDs(rows), IDsUpTo(TPagedQuery::PageSize * 2, !dropTens));
        ASSERT_TRUE(pages.FetchAll(db, rows));
        EXPECT_EQ(IDs(rows), IDsUpTo(count, !dropTens));
        EXPECT_FALSE(pages.HasMore());
        // Once everything is read, FetchMore returns false and a further FetchAll succeeds without
        // adding rows.
        EXPECT_FALSE(pages.FetchMore(db, rows));
        ASSERT_TRUE(pages.FetchAll(db, rows));
        EXPECT_EQ(rows.RecordCount(), IDsUpTo(count, !dropTens).size()) << "nothing is read twice";
    }
}
