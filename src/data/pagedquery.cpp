/*
 * Reads a session statement's rows in pages. Each read prepares the statement again, puts a
 * first/skip clause after its select and opens it. The first page goes into the caller's dataset,
 * later pages into a temporary dataset whose rows are then appended. FRowsRead counts the rows
 * returned so far, and FHasMore whether the last read filled its page.
 */
#include "data/pagedquery.h"

#include "data/anydb.h"
#include "data/dataset/dataset.h"

using namespace Qt::StringLiterals;

TPagedQuery::TPagedQuery(TPrepare APrepare, TOnPage AOnPage)
    : FPrepare(std::move(APrepare)), FOnPage(std::move(AOnPage)) {}

bool TPagedQuery::Open(TAnyDB& ADB, TDataSet& AQuery, int ARowCount) {
    FRowsRead = 0;
    return ReadPage(ADB, AQuery, ARowCount);
}

bool TPagedQuery::FetchMore(TAnyDB& ADB, TDataSet& AQuery) {
    if (!FHasMore || !AQuery.Active()) return false;
    const int before = AQuery.RecordCount();
    // Also false when the next page came back empty.
    return ReadPage(ADB, AQuery, PageSize) && AQuery.RecordCount() > before;
}

bool TPagedQuery::FetchAll(TAnyDB& ADB, TDataSet& AQuery) {
    // When nothing is left to read the call succeeds without a query.
    return !FHasMore || !AQuery.Active() || ReadPage(ADB, AQuery, 0);
}

// The page is read by the session's own statement; the first one into AQuery itself, so that its fields,
// captions and grids stay.
bool TPagedQuery::ReadPage(TAnyDB& ADB, TDataSet& AQuery, int ACount) {
    // The clause is put into freshly prepared text each time, so clauses from earlier pages never
    // pile up.
    FPrepare(ADB);
    QString sql = ADB.SqlText();
    const QString first = ACount > 0 ? u" first %1"_s.arg(ACount) : QString();
    // The text must begin with the six letters of "select". Example: after 400 rows, "select a
    // from t order by a" becomes "select first 200 skip 400 a from t order by a".
    sql.insert(u"select"_s.size(), first + u" skip %1"_s.arg(FRowsRead));
    ADB.SetSqlText(sql);
    const bool firstPage = FRowsRead == 0;
    std::unique_ptr<TDataSet> page;
    TDataSet* target = &AQuery;
    if (firstPage) {
        if (!ADB.DoOpen_DataSet(AQuery)) return FHasMore = false;
    } else {
        page = ADB.DoSelect_DataSet();
        target = page.get();
        if (!target->Active()) return FHasMore = false;
    }
    FRowsRead += target->RecordCount();
    // A short page or an unlimited read ends the paging. A full last page leaves FHasMore true,
    // and the next FetchMore finds no rows.
    FHasMore = ACount > 0 && target->RecordCount() == ACount;
    if (FOnPage) FOnPage(*target);
    if (!firstPage) AQuery.AppendRows(page->AllRowValues());
    return true;
}
