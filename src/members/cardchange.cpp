/*
 * Checks and performs a member's move to a new card. Refused runs every check before any write and
 * reports each refusal itself. Change then loads the member, rewrites the card code and number,
 * and appends a history line, and these are committed together or rolled back.
 */
#include "members/cardchange.h"

#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydb.h"
#include "members/cardtrans.h"
#include "members/member.h"
#include "members/memberedit.h"

using namespace Qt::StringLiterals;

namespace {

// The change in the member's history. It moves no money: it starts and ends on the balance the card holds.
TMemberTrans HistoryLine(const TMember& AMember, const QString& ANewCardNo, const QString& ACashierName,
                         TDateTime ANow) {
    TMemberTrans trans;
    trans.MemberID = AMember.MemberID;
    trans.CardNo = ANewCardNo;
    trans.MemberName = AMember.MemberName;
    trans.TransType = mttCardChange;
    trans.TransDateTime = ANow;
    // Old and new money are both the balance, so the line records no movement.
    trans.OldMoney = trans.NewMoney = AMember.Balance;
    trans.CashierName = ACashierName;
    // AMember was read before the update, so its CardNo is still the old number.
    trans.TransDesc = Format(u"原卡号%s，新卡号%s"_s, {AMember.CardNo, ANewCardNo});
    return trans;
}

}  // namespace

QString TCardChange::Refused(TAnyDB& ADB, const TMember& AMember, const QString& ANewCardCode,
                             const QString& ANewCardNo) {
    const QString code = ANewCardCode.trimmed();
    const QString cardNo = ANewCardNo.trimmed();
    if (cardNo.isEmpty()) {
        MessageSink::Show(u"新的会员卡号不能为空！"_s, QString(), MB_ICONERROR);
        return u"CardNo"_s;
    }
    if (!TMemberEdit::CardCodeIsFree(ADB, code, AMember.MemberID)) return u"CardCode"_s;
    if (!TMemberEdit::CardNoIsFree(ADB, cardNo, AMember.MemberID)) return u"CardNo"_s;
    // This runs after the uniqueness checks, which exclude the member itself, so re-entering the
    // current card reaches it and is refused with "-".
    if (code.compare(AMember.CardCode, Qt::CaseInsensitive) == 0 &&
        cardNo.compare(AMember.CardNo, Qt::CaseInsensitive) == 0) {
        MessageSink::Show(u"会员卡和原来的一样,无需更换"_s, QString(), MB_ICONERROR);
        return u"-"_s;
    }
    return {};
}

bool TCardChange::Change(TAnyDB& ADB, int AMemberID, const QString& ANewCardCode, const QString& ANewCardNo,
                         const QString& ACashierName, TDateTime ANow) {
    const QString cardNo = ANewCardNo.trimmed();
    TMember member;
    // Short-circuits: a failed load or update skips the rest, and the chain then rolls back.
    const bool written = member.LoadByMemberID(ADB, AMemberID) &&
                         TMember::T_UpdateCardCode(ADB, AMemberID, ANewCardCode.trimmed(), cardNo) &&
                         HistoryLine(member, cardNo, ACashierName, ANow).DB_Insert(ADB);
    if (written && ADB.CommitTrans()) {
        MessageSink::Show(u"换卡成功!"_s, QString(), MB_ICONINFORMATION);
        return true;
    }
    ADB.RollbackTrans();
    MessageSink::Show(u"换卡失败，请重试!"_s, u"换卡失败"_s, MB_ICONERROR);
    return false;
}
