#include "members/memberlookup.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>

#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/inlinetextblobs.h"
#include "data/paramsizelist.h"
#include "members/membersearchindex.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QChar LikeEscape = u'\\';

// "%key%" with the key's own wildcards escaped, so that "50%" finds "50%" and not every "50".
QString ContainsPattern(const QString& AKey) {
    QString escaped;
    for (const QChar c : AKey) {
        if (c == u'%' || c == u'_' || c == LikeEscape) escaped += LikeEscape;
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

// A cut to the column's length may leave an escape character without the character it escapes.
void DropDanglingEscape(TAnyFieldParam& AParam) {
    QString pattern = AParam.VariantValue.toString();
    qsizetype escapes = 0;
    for (qsizetype i = pattern.size() - 2; i >= 0 && pattern[i] == LikeEscape; --i) ++escapes;
    if (escapes % 2 == 1) {
        pattern.remove(pattern.size() - 2, 1);
        AParam.VariantValue = pattern;
    }
}

// Every search text is cut to its column's length: a longer one could never match, and the server would
// refuse it instead of finding nothing.
TAnyFieldParam* AddSearchParam(TAnyDB& ADB, const QString& AName, const QString& AValue) {
    TAnyFieldParam* param = ADB.AddInParam(AName, AValue);
    SetParamString_Limited(*param, AValue);
    return param;
}

const QString CardCondition = u" where CardNo=:CardNo or CardCode=:CardCode"_s;

void AddCardParams(TAnyDB& ADB, const QString& ACardCode) {
    AddSearchParam(ADB, u"CardNo"_s, ACardCode);
    AddSearchParam(ADB, u"CardCode"_s, ACardCode);
}

// The member table's columns for the card look-up, learnt once a connection.
struct TMemberColumns {
    TInlineTextBlobs Columns;
    bool Described = false;
};

// The keyword search's index of one connection: built on a side session in the background when the search
// was prepared, else by the first search.
struct TKeywordIndex {
    std::unique_ptr<TMemberSearchIndex> Index;
    std::future<std::unique_ptr<TMemberSearchIndex>> Building;  // null result when the side session failed
};

// The connection's index, or null while it is still being built in the background.
TMemberSearchIndex* ReadyIndex(TAnyDB& ADB) {
    TKeywordIndex& keywordIndex = ADB.ConnectionCache<TKeywordIndex>();
    if (keywordIndex.Building.valid()) {
        if (keywordIndex.Building.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
        keywordIndex.Index = keywordIndex.Building.get();
    }
    if (!keywordIndex.Index) keywordIndex.Index = std::make_unique<TMemberSearchIndex>();
    return keywordIndex.Index.get();
}

// The members holding AKey as the index holds them, into AQuery as the database would give them.
void LoadMembersHolding(const TMemberSearchIndex& AIndex, TDataSet& AQuery, const QString& AKey) {
    AQuery.Close();
    if (AQuery.FieldCount() == 0) AQuery.SetFieldLayout(AIndex.Layout());
    AQuery.LoadRows(AIndex.MembersHolding(AKey));
}

}  // namespace

void TMemberLookup::KeepRowsHolding(TDataSet& AQuery, const QString& AKey) {
    QList<int> searched;
    for (const QString& column : TMemberSearchIndex::SearchedColumns()) {
        if (const TField* field = AQuery.FindField(column)) searched << field->FieldNo();
    }
    QList<QVariantList> kept;
    for (int row = 0; row < AQuery.RecordCount(); ++row) {
        const bool holds = std::any_of(searched.begin(), searched.end(), [&](int AFieldNo) {
            return AQuery.RowValue(row, AFieldNo).toString().contains(AKey);
        });
        if (holds) kept << AQuery.RowValues(row);
    }
    if (kept.size() != AQuery.RecordCount()) AQuery.LoadRows(kept);
}

// The member's remarks come with the row: on a served till the look-up is then one exchange with the server.
// Remarks longer than the row carries are refused by the server, and read as the blob they are.
bool TMemberLookup::OpenByCard(TAnyDB& ADB, TDataSet& AQuery, const QString& ACardCode) {
    TMemberColumns& members = ADB.ConnectionCache<TMemberColumns>();
    if (!members.Described) members.Described = members.Columns.Describe(ADB, u"t_Member"_s);
    if (members.Described) {
        ADB.ClearParamsAndSqlText();
        ADB.AddSqlText(members.Columns.Select() + CardCondition);
        AddCardParams(ADB, ACardCode);
        const std::unique_ptr<TDataSet> read = ADB.ExecuteMostlyOneRow(true);
        if (read->Active()) {
            members.Columns.Load(AQuery, *read);
            AQuery.Opener = [&ADB, ACardCode](TDataSet& AFound) {
                return OpenByCard(ADB, AFound, ACardCode);
            };
            return true;
        }
    }
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(u"select * from t_Member"_s + CardCondition);
    AddCardParams(ADB, ACardCode);
    return ADB.DoOpen_DataSet(AQuery);
}

// The connection's copy of the members answers once it is current; until it is first read, the database
// compares every member.
bool TMemberLookup::OpenByKeyword(TAnyDB& ADB, TDataSet& AQuery, const QString& AKey) {
    TMemberSearchIndex* index = ReadyIndex(ADB);
    if (index && !index->Refresh(ADB)) {
        AQuery.Close();
        return false;
    }
    if (index) {
        LoadMembersHolding(*index, AQuery, AKey);
    } else {
        if (!OpenBySearchingEveryMember(ADB, AQuery, AKey)) return false;
        KeepRowsHolding(AQuery, AKey);
    }
    AQuery.Opener = [&ADB, AKey](TDataSet& ASearched) { return OpenByKeyword(ADB, ASearched, AKey); };
    return true;
}

void TMemberLookup::PrepareKeywordSearch(TAnyDB& ADB) {
    TKeywordIndex& keywordIndex = ADB.ConnectionCache<TKeywordIndex>();
    if (keywordIndex.Index || keywordIndex.Building.valid()) return;
    std::shared_ptr<TAnyDB> side = ADB.NewSessionLikeThis();
    if (!side) return;
    keywordIndex.Building = std::async(std::launch::async, [side]() -> std::unique_ptr<TMemberSearchIndex> {
        auto index = std::make_unique<TMemberSearchIndex>();
        const bool built = side->OpenConnection() && index->Refresh(*side);
        side->CloseConnection();
        return built ? std::move(index) : nullptr;
    });
}

bool TMemberLookup::OpenBySearchingEveryMember(TAnyDB& ADB, TDataSet& AQuery, const QString& AKey) {
    InitQueryMemberByKey(ADB, AKey);
    return ADB.DoOpen_DataSet(AQuery);
}

bool TMemberLookup::OpenByMemberID(TAnyDB& ADB, TDataSet& AQuery, int AMemberID) {
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(u"Select * from t_Member where MemberID=:MemberID"_s);
    ADB.AddInParam(u"MemberID"_s, AMemberID);
    return ADB.DoOpen_DataSet(AQuery);
}

void TMemberLookup::InitQueryMemberByKey(TAnyDB& ADB, const QString& AKey) {
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(u"select * from t_Member"_s);
    const QStringList& columns = TMemberSearchIndex::SearchedColumns();
    for (const QString& column : columns) {
        const QString word = &column == &columns.front() ? u"Where "_s : u"or "_s;
        ADB.AddSqlText(u"%1%2 Like :%2 escape '\\'"_s.arg(word, column));
    }
    // No index serves "like '%key%'", so every row is read anyway; walking the CardNo index for the order
    // would read them in index order instead of page order. Sorting the few found rows is cheaper.
    ADB.AddSqlText(u"plan (t_Member natural) order by CardNo"_s);
    const QString pattern = ContainsPattern(AKey);
    for (const QString& column : columns) DropDanglingEscape(*AddSearchParam(ADB, column, pattern));
}
