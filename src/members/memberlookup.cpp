#include "members/memberlookup.h"

#include <algorithm>

#include "data/dataset/dataset.h"

#include "data/anydb.h"
#include "data/paramsizelist.h"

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

const QString SearchedColumns[] = {u"MemberName"_s,      u"CardCode"_s,           u"CardNo"_s,
                                   u"MemberLevelName"_s, u"IdentityCardNumber"_s, u"MobileNumber"_s,
                                   u"MemberRemarks"_s};

}  // namespace

void TMemberLookup::KeepRowsHolding(TDataSet& AQuery, const QString& AKey) {
    QList<int> searched;
    for (const QString& column : SearchedColumns) {
        if (const TField* field = AQuery.FindField(column)) searched << field->FieldNo();
    }
    QList<QVariantList> kept;
    for (int row = 0; row < AQuery.RecordCount(); ++row) {
        const bool holds = std::any_of(searched.begin(), searched.end(), [&](int AFieldNo) {
            return AQuery.RowValue(row, AFieldNo).toString().contains(AKey);
        });
        if (!holds) continue;
        QVariantList values;
        for (int fieldNo = 0; fieldNo < AQuery.FieldCount(); ++fieldNo)
            values << AQuery.RowValue(row, fieldNo);
        kept << values;
    }
    if (kept.size() != AQuery.RecordCount()) AQuery.LoadRows(kept);
}

bool TMemberLookup::OpenByCard(TAnyDB& ADB, TDataSet& AQuery, const QString& ACardCode) {
    ADB.ClearParamsAndSqlText();
    ADB.AddSqlText(u"select * from t_Member where CardNo=:CardNo or CardCode=:CardCode"_s);
    AddSearchParam(ADB, u"CardNo"_s, ACardCode);
    AddSearchParam(ADB, u"CardCode"_s, ACardCode);
    return ADB.DoOpen_DataSet(AQuery);
}

bool TMemberLookup::OpenByKeyword(TAnyDB& ADB, TDataSet& AQuery, const QString& AKey) {
    InitQueryMemberByKey(ADB, AKey);
    if (!ADB.DoOpen_DataSet(AQuery)) return false;
    KeepRowsHolding(AQuery, AKey);
    return true;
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
    for (const QString& column : SearchedColumns) {
        const QString word = &column == &SearchedColumns[0] ? u"Where "_s : u"or "_s;
        ADB.AddSqlText(u"%1%2 Like :%2 escape '\\'"_s.arg(word, column));
    }
    // No index serves "like '%key%'", so every row is read anyway; walking the CardNo index for the order
    // would read them in index order instead of page order. Sorting the few found rows is cheaper.
    ADB.AddSqlText(u"plan (t_Member natural) order by CardNo"_s);
    const QString pattern = ContainsPattern(AKey);
    for (const QString& column : SearchedColumns) DropDanglingEscape(*AddSearchParam(ADB, column, pattern));
}
