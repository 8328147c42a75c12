/*
 * Loads a member card row by ID, card number or card code, shows the boxes about an already issued
 * card, and writes single-column changes to a member row. Every write goes through UpdateMember,
 * which builds one UPDATE on t_Member from the new values, guards that compare old values, and an
 * optional condition appended after the WHERE text. All loads share LoadBy. Refusals go to the
 * cashier through the message sink and return false.
 */
#include "members/member.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydb.h"
#include "data/dataset/dataset.h"
#include "members/cardstate.h"
#include "members/columntext.h"
#include "members/memberprocedure.h"

using namespace Qt::StringLiterals;

namespace {

// A column with the value written to it, or the value it must still hold.
struct TColumnValue {
    QString Column;
    QVariant Value;
};

// One UPDATE of a member's row: ASets are written, each of AGuards must still hold its old value (under a
// parameter "AOld" + column, so it does not clash with the new value's), and ACondition must hold.
bool UpdateMember(TAnyDB& ADB, int AMemberID, std::initializer_list<TColumnValue> ASets,
                  std::initializer_list<TColumnValue> AGuards = {}, const QString& ACondition = {}) {
    // Clearing first keeps parameters left on the session by an earlier statement out of this one.
    ADB.ClearParamsAndSqlText();
    for (const TColumnValue& set : ASets) ADB.AddInParam(set.Column, set.Value);
    ADB.AddWhereParam(u"MemberID"_s, AMemberID);
    for (const TColumnValue& guard : AGuards)
        ADB.AddWhereParam(guard.Column, u"AOld"_s + guard.Column, guard.Value);
    const QString table = u"t_Member"_s;
    // ACondition is appended as it stands after the generated WHERE text, so it must read as a
    // continuation of that clause.
    if (!ACondition.isEmpty())
        ADB.SetSqlText(ADB.Params().GetUpdateSqlText(table) + ADB.Params().GetWhereSqlText() + ACondition);
    return ADB.DoUpdate(table);
}

// Shows AReason as an error box and returns false, so a caller can return the call directly.
bool Refuse(const QString& AReason) {
    MessageSink::Show(AReason, QString(), MB_ICONERROR);
    return false;
}

}  // namespace

// The card look-up runs this on every swipe: the statement's text is written out once, and the key goes
// to it without the session's parameters.
bool TMember::LoadBy(TAnyDB& ADB, const QString& ASelect, const QVariant& AKey) {
    ADB.ClearParamsAndSqlText();
    // The callback hands AKey to every parameter the statement names, whatever the name. Each
    // select here names exactly one.
    const std::unique_ptr<TDataSet> rows =
        ADB.OpenFirstRowWithValues(ASelect, [&AKey](const QString&) { return AKey; });
    // A failed open and an empty result both count as no match, and the record is left untouched.
    if (!rows->Active() || rows->RecordCount() == 0) return false;
    rows->First();
    ReadFromDataset(*rows);
    return true;
}

bool TMember::LoadByMemberID(TAnyDB& ADB, int AMemberID) {
    // The function-local static builds the text once and reuses it on every call.
    static const QString select = u"select * from t_Member where MemberID=:MemberID"_s;
    return LoadBy(ADB, select, AMemberID);
}

// A longer or unencodable text is not cut or turned into "?" to search with: that could find another card.
bool TMember::LoadByCardNo(TAnyDB& ADB, const QString& ACardNo) {
    static const QString select = u"select * from t_Member where CardNo=:CardNo"_s;
    // The checks short-circuit, so no query runs for an empty or unfitting number.
    return !ACardNo.isEmpty() && FitsColumn(ACardNo, CardNoBytes) && LoadBy(ADB, select, ACardNo);
}

bool TMember::LoadByCardCode(TAnyDB& ADB, const QString& ACardCode) {
    static const QString select = u"select * from t_Member where CardCode=:CardCode"_s;
    return !ACardCode.isEmpty() && FitsColumn(ACardCode, CardCodeBytes) && LoadBy(ADB, select, ACardCode);
}

QString TMember::ToStrings_Existed() const {
    return QStringList{
        Format(u"ID卡编码：%s"_s, {CardCode}),     Format(u"会员卡号：%s"_s, {CardNo}),
        Format(u"会员姓名：%s"_s, {MemberName}),   Format(u"会员级别：%s"_s, {MemberLevelName}),
        Format(u"手机号码：%s"_s, {MobileNumber}), Format(u"证件号码：%s"_s, {IdentityCardNumber}),
        Format(u"积    分：%d"_s, {Point}),        Format(u"卡内余额：￥%f"_s, {Balance}),
    }
        .join(u'\n');
}

void TMember::ShowExistBox(const QString& AText) const {
    MessageSink::Show(AText, u"重复的会员卡"_s, MB_ICONERROR);
}

void TMember::MsgBox_ExistCardCode() const {
    ShowExistBox(QStringList{
        Format(u"数据库中已经存在磁卡ID卡编码<%s>，说明这张卡已经发放出去了。"_s, {CardCode}),
        QString(),
        QString(),
        u"数据库中的登记信息如下"_s,
        QString(),
        ToStrings_Existed(),
    }
                     .join(u'\n'));
}

void TMember::MsgBox_ExistCardNo() const {
    ShowExistBox(QStringList{
        Format(u"数据库中已经存在会员卡<%s>，说明这张卡已经发放出去了。"_s, {CardNo}),
        QString(),
        u"数据库中的登记信息如下"_s,
        ToStrings_Existed(),
    }
                     .join(u'\n'));
}

bool TMember::T_UpdateBalance(TAnyDB& ADB, int AMemberID, double ANewBalance, double AOldBalance) {
    // The old balance and the money condition are both part of the WHERE clause. For example, with
    // AOldBalance 100 and ANewBalance 80, a row whose balance is now 90 stays at 90 and false
    // comes back, so the caller must reread and recompute.
    return UpdateMember(ADB, AMemberID, {{u"Balance"_s, ANewBalance}}, {{u"Balance"_s, AOldBalance}},
                        TCardState::MoneyMayMoveCondition());
}

bool TMember::T_UpdatePoint(TAnyDB& ADB, int AMemberID, int ANewPoint, int AOldPoint) {
    // Unlike the balance updates, no card-state condition is added here, so points are guarded
    // only by their old value.
    return UpdateMember(ADB, AMemberID, {{u"Point"_s, ANewPoint}}, {{u"Point"_s, AOldPoint}});
}

bool TMember::T_UpdateBalanceAndPoint(TAnyDB& ADB, int AMemberID, double ANewBalance, double AOldBalance,
                                      int ANewPoint, int AOldPoint) {
    return UpdateMember(ADB, AMemberID, {{u"Balance"_s, ANewBalance}, {u"Point"_s, ANewPoint}},
                        {{u"Balance"_s, AOldBalance}, {u"Point"_s, AOldPoint}},
                        TCardState::MoneyMayMoveCondition());
}

bool TMember::T_UpdatePassword(TAnyDB& ADB, int AMemberID, const QString& ANewPwd) {
    // The limit counts UTF-16 units of the password, the same count the mask column receives as
    // "*" characters.
    if (ANewPwd.size() > PwdBytes) return Refuse(Format(u"消费密码最多%d位。"_s, {PwdBytes}));
    return UpdateMember(ADB, AMemberID,
                        {{u"Pwd"_s, QString(ANewPwd.size(), u'*')},
                         {u"PwdMD5"_s, TMemberProcedure::GetPasswordMD5(ANewPwd)}});
}

bool TMember::T_UpdateIsLost(TAnyDB& ADB, int AMemberID, bool AIsLost) {
    return UpdateMember(ADB, AMemberID, {{u"IsLost"_s, AIsLost}});
}

bool TMember::T_UpdateCardCode(TAnyDB& ADB, int AMemberID, const QString& ACardCode, const QString& ACardNo) {
    // Both texts are checked before anything is written. The card code is checked first, and the
    // loop stops at the first refusal, so at most one box appears.
    for (const QString& refusal : {ColumnTextRefusal(u"磁卡ID卡编码"_s, ACardCode, CardCodeBytes),
                                   ColumnTextRefusal(u"会员卡号"_s, ACardNo, CardNoBytes)}) {
        if (!refusal.isEmpty()) return Refuse(refusal);
    }
    return UpdateMember(ADB, AMemberID,
                        {{u"CardCode"_s, ACardCode}, {u"CardNo"_s, ACardNo}, {u"IsLost"_s, false}});
}
