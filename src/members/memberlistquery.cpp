#include "members/memberlistquery.h"

#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "data/paramsizelist.h"
#include "members/member.h"
#include "members/memberlookup.h"

using namespace Qt::StringLiterals;

namespace {

const QString SelectMembers = u"select * from t_Member"_s;
const QString OrderByCardNo = u"Order By CardNo"_s;

// The card's state in words: "挂失中" or "正常".
void AddCardStateText(TDataSet& AQuery) {
    if (AQuery.FindField(u"Calc_IsLost"_s)) return;
    AQuery.AddField(u"Calc_IsLost"_s, TFieldType::ftString, 10, TFieldKind::fkCalculated);
    AQuery.SetOnCalcFields([](TDataSet& ARow) {
        ARow.FieldByName(u"Calc_IsLost"_s)
            ->SetValue(ARow.FieldByName(u"IsLost"_s)->AsInteger() != 0 ? u"挂失中"_s : u"正常"_s);
    });
}

}  // namespace

TMemberListQuery::TMemberListQuery()
    : FPages([this](TAnyDB& ADB) { Prepare(ADB); },
             [this](TDataSet& APage) {
                 if (!FKeyword.isEmpty()) TMemberLookup::KeepRowsHolding(APage, FKeyword);
             }) {}

void TMemberListQuery::SelectGuide(const TMemberGuideData& AGuide, TDateTime ANow) {
    FKeyword.clear();
    FParams.clear();
    FSql = QStringList{SelectMembers};
    switch (AGuide.MemberGuideType) {
        case TMemberGuideType::gtMemberAll:
            break;
        case TMemberGuideType::gtMemberLevelName:
            FSql << u"Where MemberLevelName=:MemberLevelName"_s;
            FParams << TParam{u"MemberLevelName"_s, AGuide.MemberLevelName};
            break;
        case TMemberGuideType::gtLost:
            FSql << u"Where IsLost=1"_s;
            break;
        case TMemberGuideType::gtBirthday: {
            // Cards issued without a birthday hold 1900-01-01; any birth year matches the day.
            const QDate day = DateTimeToQDateTime(ANow).date().addDays(AGuide.Birthday);
            FSql << u"Where MemberBirth>:MemberBirth"_s << u"and Extract(MONTH from MemberBirth)=:nMonth"_s
                 << u"and Extract(DAY from MemberBirth)=:nDay"_s;
            FParams << TParam{u"MemberBirth"_s, VarFromDateTime(NullDateTime + 1)}
                    << TParam{u"nMonth"_s, day.month()} << TParam{u"nDay"_s, day.day()};
            break;
        }
    }
    FSql << OrderByCardNo;
}

void TMemberListQuery::SelectCard(const QString& ACardCode) {
    FKeyword.clear();
    FSql = QStringList{u"Select * from t_Member where CardCode=:CardCode or CardNo=:CardNo"_s,
                       u"order by CardNo"_s};
    FParams = {TParam{u"CardCode"_s, ACardCode}, TParam{u"CardNo"_s, ACardCode}};
}

void TMemberListQuery::SelectKeyword(const QString& AKey) {
    FKeyword = AKey;
    FSql.clear();
    FParams.clear();
}

void TMemberListQuery::Prepare(TAnyDB& ADB) const {
    if (!FKeyword.isEmpty()) {
        TMemberLookup::InitQueryMemberByKey(ADB, FKeyword);
        return;
    }
    ADB.ClearParamsAndSqlText();
    for (const QString& line : FSql) ADB.AddSqlText(line);
    for (const TParam& param : FParams) {
        TAnyFieldParam* added = ADB.AddInParam(param.Name, param.Value);
        if (param.Value.typeId() == QMetaType::QString)
            SetParamString_Limited(*added, param.Value.toString());
    }
}

bool TMemberListQuery::OpenRows(TAnyDB& ADB, TDataSet& AQuery, int ARowCount) {
    if (!FPages.Open(ADB, AQuery, ARowCount)) return false;
    AddCardStateText(AQuery);
    return true;
}

bool TMemberListQuery::Open(TAnyDB& ADB, TDataSet& AQuery) {
    return OpenRows(ADB, AQuery, PageSize);
}

bool TMemberListQuery::FetchMore(TAnyDB& ADB, TDataSet& AQuery) {
    return FPages.FetchMore(ADB, AQuery);
}

// How many rows of the selection come before card number ACardNo: the rows to read before it shows.
int TMemberListQuery::RowsBefore(TAnyDB& ADB, const QString& ACardNo) const {
    Prepare(ADB);
    ADB.SetSqlText(u"select count(*) from (%1) where CardNo<:ALocateCardNo"_s.arg(ADB.SqlText()));
    ADB.AddInParam(u"ALocateCardNo"_s, ACardNo);
    return ADB.DoSelect_ScalarInt();
}

bool TMemberListQuery::ReopenAt(TAnyDB& ADB, TDataSet& AQuery, int AMemberID) {
    TMember member;
    const bool exists = AMemberID > 0 && member.LoadByMemberID(ADB, AMemberID);
    const int before = exists ? RowsBefore(ADB, member.CardNo) : 0;
    // Cards sharing a number or without one may stand anywhere around the count: one page more is read.
    const int pages = before / PageSize + 1;
    if (!OpenRows(ADB, AQuery, PageSize * pages)) return false;
    for (int extra = 0; exists; ++extra) {
        if (AQuery.Locate(u"MemberID"_s, AMemberID)) return true;
        if (extra == 1 || !FetchMore(ADB, AQuery)) break;
    }
    AQuery.First();
    return false;
}
