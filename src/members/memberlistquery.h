#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/datetime.h"
#include "data/pagedquery.h"

class TAnyDB;
class TDataSet;

// The kinds of node of the member list's guide tree.
enum class TMemberGuideType { gtMemberAll, gtMemberLevelName, gtLost, gtBirthday };

// What a guide node selects.
struct TMemberGuideData {
    TMemberGuideType MemberGuideType = TMemberGuideType::gtMemberAll;
    QString MemberLevelName;
    short Birthday = 0;  // days after today: 0 today, 1 tomorrow
};

// The member list's rows: the members of a guide node, of a card or of a keyword, in card number order.
// A shop may have a hundred thousand cards, so the rows come a page at a time: the first page on opening,
// the next ones as the cashier scrolls down.
class TMemberListQuery {
public:
    static constexpr int PageSize = TPagedQuery::PageSize;

    TMemberListQuery();
    // The pages call back into the query that owns them.
    TMemberListQuery(const TMemberListQuery&) = delete;
    TMemberListQuery& operator=(const TMemberListQuery&) = delete;

    // Choose the rows; the next Open reads them. ANow decides the birthday nodes' day.
    void SelectGuide(const TMemberGuideData& AGuide, TDateTime ANow);
    void SelectCard(const QString& ACardCode);
    void SelectKeyword(const QString& AKey);

    // Replaces AQuery's rows with the first page; false when the database refused (AQuery is then closed).
    bool Open(TAnyDB& ADB, TDataSet& AQuery);
    // Adds the next page to AQuery's rows; false when there was none.
    bool FetchMore(TAnyDB& ADB, TDataSet& AQuery);
    bool HasMore() const { return FPages.HasMore(); }
    // Opens again, reading as far as member AMemberID, and makes its row current; false when the member is
    // not among the rows (AQuery then holds the first page, on its first row).
    bool ReopenAt(TAnyDB& ADB, TDataSet& AQuery, int AMemberID);

private:
    struct TParam {
        QString Name;
        QVariant Value;
    };
    // Puts the selection's statement and parameters on the session.
    void Prepare(TAnyDB& ADB) const;
    bool OpenRows(TAnyDB& ADB, TDataSet& AQuery, int ARowCount);
    int RowsBefore(TAnyDB& ADB, const QString& ACardNo) const;

    QStringList FSql;
    QList<TParam> FParams;
    QString FKeyword;  // set for a keyword search, whose rows are checked once more
    TPagedQuery FPages;
};
