/*
 * Holds the checks and writes for issuing a card and for editing a member. A new card goes through
 * RefusedNewCard and then InsertNewCard; an edit goes through RefusedChange and then
 * UpdateMemberData. The checks run in a fixed order and stop at the first refusal, returning the
 * column whose box takes the focus. The writes end the session's transaction through
 * EndUnitOfWork: it commits on success, and otherwise rolls back and shows the database's reason.
 */
#include "members/memberedit.h"

#include <climits>

#include "core/messagesink.h"
#include "data/anydb.h"
#include "members/cardinput.h"
#include "members/columntext.h"
#include "members/member.h"
#include "members/memberprocedure.h"

using namespace Qt::StringLiterals;

namespace {

struct TMemberText {
    QString Column;
    QString Caption;
    // Points to the TMember field holding this text; RefusedText reads it as AMember.*Value.
    QString TMember::*Value;
    int MaxBytes;
};

// The texts the cashier types, with the byte lengths of their columns. Remarks are a text blob: only
// the code page limits them.
const TMemberText MemberTexts[] = {
    {u"CardCode"_s, u"磁卡ID卡编码"_s, &TMember::CardCode, TMember::CardCodeBytes},
    {u"CardNo"_s, u"会员卡号"_s, &TMember::CardNo, TMember::CardNoBytes},
    {u"MemberName"_s, u"会员姓名"_s, &TMember::MemberName, 20},
    {u"MemberLevelName"_s, u"会员级别"_s, &TMember::MemberLevelName, 20},
    {u"MobileNumber"_s, u"联系电话"_s, &TMember::MobileNumber, 30},
    {u"IdentityCardType"_s, u"证件类型"_s, &TMember::IdentityCardType, 15},
    {u"IdentityCardNumber"_s, u"证件号码"_s, &TMember::IdentityCardNumber, 20},
    {u"MemberRemarks"_s, u"备注"_s, &TMember::Remarks, INT_MAX},
    {u"Pwd"_s, u"消费密码"_s, &TMember::Pwd, TMember::PwdBytes},
    {u"AppendEmp"_s, u"发卡人"_s, &TMember::AppendEmp, 10},
};

// Shows the refusal and hands back the column, so a check can do both in one return.
QString Refuse(const QString& AText, const QString& AColumn) {
    MessageSink::Show(AText, QString(), MB_ICONERROR);
    return AColumn;
}

// Commits only when the write succeeded. A failed write and a failed commit are both rolled back,
// and the reason is taken before RollbackTrans, so the message explains the failed step.
bool EndUnitOfWork(TAnyDB& ADB, bool AWritten) {
    if (AWritten && ADB.CommitTrans()) return true;
    const QString reason = ADB.LastErrorExplained();
    ADB.RollbackTrans();
    MessageSink::Show(reason, QString(), MB_ICONERROR);
    return false;
}

}  // namespace

bool TMemberEdit::CardCodeIsFree(TAnyDB& ADB, const QString& ACardCode, int AOwnMemberID) {
    TMember holder;
    // Not found, or found on this same member, means free. An empty or unfitting code loads
    // nothing and so counts as free here; RefusedText catches an unfitting one later.
    if (!holder.LoadByCardCode(ADB, ACardCode) || holder.MemberID == AOwnMemberID) return true;
    holder.MsgBox_ExistCardCode();
    return false;
}

bool TMemberEdit::CardNoIsFree(TAnyDB& ADB, const QString& ACardNo, int AOwnMemberID) {
    TMember holder;
    if (!holder.LoadByCardNo(ADB, ACardNo) || holder.MemberID == AOwnMemberID) return true;
    holder.MsgBox_ExistCardNo();
    return false;
}

QString TMemberEdit::CardNoOfSwipedCode(const QString& ACardCode) {
    // Returns the code as typed, not the number CardNoOf parsed from it.
    return TCardInput::CardNoOf(ACardCode) > 0 ? ACardCode : QString();
}

QString TMemberEdit::RefusedText(const TMember& AMember) {
    for (const TMemberText& text : MemberTexts) {
        const QString refusal = ColumnTextRefusal(text.Caption, AMember.*text.Value, text.MaxBytes);
        if (!refusal.isEmpty()) return Refuse(refusal, text.Column);
    }
    // Only the dates are compared, so an end earlier on the same day as the begin passes.
    if (AMember.IsTimeLimited && DateOf(AMember.EndDateTime) < DateOf(AMember.BeginDateTime))
        return Refuse(u"限期卡的有效期至不能早于开始时间！"_s, u"DeadDateTime"_s);
    return {};
}

QString TMemberEdit::RefusedNewCard(TAnyDB& ADB, const TMember& AMember) {
    const QString cardNo = u"CardNo"_s;
    // Length is checked first, then blankness, then the database, then the texts. The database is
    // queried only for a number of at most 9 characters that is not blank.
    if (AMember.CardNo.size() > MaxNewCardNoLength) return Refuse(u"卡号位数不能超过9位"_s, cardNo);
    if (AMember.CardNo.trimmed().isEmpty()) return Refuse(u"会员卡号不能为空"_s, cardNo);
    // An own ID of 0 means any holder of the number blocks it. CardNoIsFree has already shown its
    // box, so only the column is returned.
    if (!CardNoIsFree(ADB, AMember.CardNo, 0)) return cardNo;
    return RefusedText(AMember);
}

bool TMemberEdit::InsertNewCard(TAnyDB& ADB, TMember& AMember) {
    // The ID is taken before the insert. A result of 0 or less skips the insert, and EndUnitOfWork
    // then rolls back.
    AMember.MemberID = TMemberProcedure::GetNextMemberID(ADB);
    bool written = AMember.MemberID > 0;
    if (written) {
        ADB.ClearParamsAndSqlText();
        ADB.AddInParams_FromEntifyInfo(AMember, u"all"_s);
        written = ADB.DoInsert(u"t_Member"_s);
    }
    if (EndUnitOfWork(ADB, written)) return true;
    AMember.MemberID = 0;
    return false;
}

QString TMemberEdit::RefusedChange(TAnyDB& ADB, const TMember& AMember) {
    // Only the card code is rechecked, since UpdateMemberData does not write CardNo.
    if (!CardCodeIsFree(ADB, AMember.CardCode, AMember.MemberID)) return u"CardCode"_s;
    return RefusedText(AMember);
}

bool TMemberEdit::UpdateMemberData(TAnyDB& ADB, const TMember& AMember) {
    ADB.ClearParamsAndSqlText();
    // CardNo is not in this list, so an edit cannot renumber the card.
    ADB.AddInParams_FromEntifyInfo(
        AMember,
        u"CardCode MemberName MemberLevelName MobileNumber IdentityCardType "
        "IdentityCardNumber MemberBirth Remarks IsLost IsTimeLimited BeginDateTime "
        "EndDateTime"_s);
    ADB.AddWhereParam(u"MemberID"_s, AMember.MemberID);
    return EndUnitOfWork(ADB, ADB.DoUpdate(u"t_Member"_s));
}
