/*
 * Decides whether a card may be used from its lost flag and its validity dates, and words the
 * answer for the cashier. The lost flag is checked before the dates, so a lost card that has also
 * expired is shown and refused as lost.
 */
#include "members/cardstate.h"

#include "core/clock.h"
#include "core/format.h"
#include "members/member.h"

using namespace Qt::StringLiterals;

namespace {

QString ValidityText(const TMember& ACard) {
    return Format(u"%s 至 %s"_s, {FormatDateTime(u"yyyy-mm-dd"_s, ACard.BeginDateTime),
                                  FormatDateTime(u"yyyy-mm-dd"_s, ACard.EndDateTime)});
}

}  // namespace

QString TCardState::StateText(bool AIsLost) {
    return AIsLost ? u"挂失中"_s : u"正常"_s;
}

QString TCardState::StateText(const TMember& ACard, TDateTime ANow) {
    if (ACard.IsLost) return StateText(true);
    if (IsExpired(ACard, ANow)) return Format(u"已过期（%s）"_s, {ValidityText(ACard)});
    if (IsNotYetValid(ACard, ANow)) return Format(u"未生效（%s）"_s, {ValidityText(ACard)});
    return StateText(false);
}

bool TCardState::IsExpired(const TMember& ACard, TDateTime ANow) {
    // The comparison is by day only: any time on the last day is still valid, and expiry starts
    // the day after.
    return ACard.IsTimeLimited && DateOf(ANow) > DateOf(ACard.EndDateTime);
}

bool TCardState::IsNotYetValid(const TMember& ACard, TDateTime ANow) {
    return ACard.IsTimeLimited && DateOf(ANow) < DateOf(ACard.BeginDateTime);
}

QString TCardState::Refusal(const TMember& ACard) {
    return Refusal(ACard, TClock::Now());
}

QString TCardState::Refusal(const TMember& ACard, TDateTime ANow) {
    if (ACard.IsLost)
        return Format(
            u"会员卡%s（%s）%s，禁止使用。\r\n\r\n卡找回后请先取消挂失（会员卡列表-挂失/取消），"
            "或者换卡补卡。"_s,
            {ACard.CardNo, ACard.MemberName, StateText(true)});
    // The text names which side of the validity range today falls on.
    if (IsExpired(ACard, ANow) || IsNotYetValid(ACard, ANow))
        return Format(
            u"会员卡%s（%s）是限期卡，有效期%s，今天%s，禁止使用。\r\n\r\n"
            "如需继续使用，请在会员资料中修改有效期。"_s,
            {ACard.CardNo, ACard.MemberName, ValidityText(ACard),
             IsExpired(ACard, ANow) ? u"已过期"_s : u"尚未生效"_s});
    return {};
}

QString TCardState::MoneyMayMoveCondition() {
    // The text starts with a space and "and" so it can follow existing conditions directly.
    return u" and coalesce(IsLost, 0) = 0"_s;
}
