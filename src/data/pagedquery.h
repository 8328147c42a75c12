#pragma once

#include <functional>

class TAnyDB;
class TDataSet;

// The rows of a session statement read into a dataset a page at a time: the first page on opening, the
// next ones as a grid scrolls down, and the rest at once when every row is wanted. Each page runs the
// statement again with "first ... skip ..." put after its "select", so its "order by" must give every row
// a fixed place.
class TPagedQuery {
public:
    static constexpr int PageSize = 200;

    // Puts the statement and its parameters on the session; called before every page.
    using TPrepare = std::function<void(TAnyDB&)>;
    // Sees each page before it joins the dataset's rows (the first page is the dataset itself) and may drop
    // rows of it.
    using TOnPage = std::function<void(TDataSet&)>;

    explicit TPagedQuery(TPrepare APrepare, TOnPage AOnPage = {});

    // Replaces AQuery's rows with the first ARowCount rows; false when the database refused (AQuery is then
    // closed).
    bool Open(TAnyDB& ADB, TDataSet& AQuery, int ARowCount = PageSize);
    // Adds the next page to AQuery's rows; false when there was none or the database refused.
    bool FetchMore(TAnyDB& ADB, TDataSet& AQuery);
    // Adds every row not read yet; false when the database refused.
    bool FetchAll(TAnyDB& ADB, TDataSet& AQuery);
    bool HasMore() const { return FHasMore; }

private:
    // Reads ACount rows after those read so far, or all of them when ACount is 0.
    bool ReadPage(TAnyDB& ADB, TDataSet& AQuery, int ACount);

    TPrepare FPrepare;
    TOnPage FOnPage;
    int FRowsRead = 0;  // before AOnPage dropped any: the rows the next page skips
    bool FHasMore = false;
};
