#include "members/cardstate.h"

#include "core/format.h"
#include "members/member.h"

using namespace Qt::StringLiterals;

QString TCardState::StateText(bool AIsLost) {
    return AIsLost ? u"挂失中"_s : u"正常"_s;
}

QString TCardState::Refusal(const TMember& ACard) {
    if (!ACard.IsLost) return {};
    return Format(
        u"会员卡%s（%s）%s，禁止使用。\r\n\r\n卡找回后请先取消挂失（会员卡列表-挂失/取消），"
        "或者换卡补卡。"_s,
        {ACard.CardNo, ACard.MemberName, StateText(true)});
}

QString TCardState::MoneyMayMoveCondition() {
    return u" and coalesce(IsLost, 0) = 0"_s;
}
