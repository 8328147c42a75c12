#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/datetime.h"

class TAnyDB;
class TDataSet;

// The kinds of node of the member list's guide tree.
enum class TMemberGuideType { gtMemberAll, gtMemberLevelName, gtLost, gtBirthday, gtExpiring, gtExpired };

// What a guide node selects.
struct TMemberGuideData {
    TMemberGuideType MemberGuideType = TMemberGuideType::gtMemberAll;
    QString MemberLevelName;
    short Birthday = 0;  // days after today: 0 today, 1 tomorrow
};

// A time-limited card is "即将到期" when its last day is one of the next ExpiringDays days, today included.
inline constexpr int ExpiringDays = 30;

// The member list's rows: the members of a guide node, of a card or of a keyword, in card number order.
// A shop may have a hundred thousand cards, so the rows come a page at a time: the first page on opening,
// the next ones as the cashier scrolls down. Going back to a member far down reads only the page before it
// and the page from it on; the earlier ones come as the cashier scrolls up. Pages follow on from the card
// numbers at the ends of the rows read, so each is found through the card number index however far down
// it lies; cards sharing a number always come in one page together.
class TMemberListQuery {
public:
    static constexpr int PageSize = 200;

    // Choose the rows; the next Open reads them. ANow decides the birthday nodes' day.
    void SelectGuide(const TMemberGuideData& AGuide, TDateTime ANow);
    void SelectCard(const QString& ACardCode);
    void SelectKeyword(const QString& AKey);

    // Replaces AQuery's rows with the first page; false when the database refused (AQuery is then closed).
    bool Open(TAnyDB& ADB, TDataSet& AQuery);
    // Adds the page after AQuery's last row; false when there was none.
    bool FetchMore(TAnyDB& ADB, TDataSet& AQuery);
    bool HasMore() const { return FHasMore; }
    // Puts the page before AQuery's first row in front of it, the current row staying on its member; false
    // when there was none.
    bool FetchEarlier(TAnyDB& ADB, TDataSet& AQuery);
    bool HasEarlier() const { return FHasEarlier; }
    // Replaces AQuery's rows with the last page, on its last row; false when the database refused.
    bool OpenAtEnd(TAnyDB& ADB, TDataSet& AQuery);
    // Opens again on member AMemberID, reading the page before it and the page from it on, and makes its
    // row current; false when the member is not among the rows (AQuery then holds the first page, on its
    // first row).
    bool ReopenAt(TAnyDB& ADB, TDataSet& AQuery, int AMemberID);

private:
    struct TParam {
        QString Name;
        QVariant Value;
    };
    // Which rows of the selection a read takes, by their card number.
    // bdBefore and bdEnd read backwards, from the bound or from the last card on.
    enum class TBound { bdAll, bdAfter, bdFrom, bdBefore, bdEnd, bdEqual, bdNull, bdNotNull };
    // Rows read from the database in card number order, before a keyword search drops any.
    struct TPage {
        QList<QVariantList> Rows;
        QVariant FirstCardNo;
        QVariant LastCardNo;
        bool Full = false;
    };

    // Puts the selection's statement and parameters on the session.
    void Prepare(TAnyDB& ADB) const;
    static QString WhereOf(TBound ABound);
    static bool IsBackwards(TBound ABound);
    // Opens ATarget on the rows of the selection within ABound of ACardNo, at most ACount of them (0: all),
    // in card number order, descending for the backward bounds.
    bool Read(TAnyDB& ADB, TDataSet& ATarget, TBound ABound, const QVariant& ACardNo, int ACount) const;
    // A page from ABound of ACardNo on, read through ATarget, with every card of the number at its far end.
    std::optional<TPage> ReadPage(TAnyDB& ADB, TDataSet& ATarget, TBound ABound,
                                  const QVariant& ACardNo) const;
    bool ReadWholeGroup(TAnyDB& ADB, QList<QVariantList>& ARows, const QVariant& ACardNo,
                        int AMemberIDField) const;
    // The page before the cards numbered ACardNo (bdBefore) or the last page (bdEnd); the cards without a
    // number come first of all.
    std::optional<TPage> ReadPageBackwards(TAnyDB& ADB, TDataSet& ATarget, TBound ABound,
                                           const QVariant& ACardNo) const;
    // ARows become APage's rows, of a keyword search only those holding the key.
    void LoadKept(TDataSet& ARows, const TPage& APage) const;
    // AQuery shows APage, whose ends are where the next pages follow on.
    void Show(TDataSet& AQuery, const TPage& APage);

    QStringList FSql;
    QList<TParam> FParams;
    QString FKeyword;  // set for a keyword search, whose rows are checked once more
    // The card numbers at the ends of the rows read; null for cards without one.
    QVariant FFirstCardNo;
    QVariant FLastCardNo;
    bool FHasMore = false;
    bool FHasEarlier = false;
};
