/*
 * Reads and checks member-level discount rates and builds the cashier's confirmation and refusal
 * texts. Both questions end in one shared note on how rates read, which closes by asking whether
 * to save anyway.
 */
#include "members/levelrates.h"

#include <algorithm>

#include "core/format.h"

using namespace Qt::StringLiterals;

namespace {

const QString RateNote =
    u"1.00表示不打折\r\n0.90表示打9折\r\n0.80表示打8折\r\n0.00表示不收费\r\n\r\n继续保存吗？"_s;

}  // namespace

TTypedNumber TLevelRates::ReadRate(const QString& AText, const QString& ABoxName) {
    const TTypedNumber rate = ReadTypedNumber(AText.trimmed(), ABoxName, MaxRate);
    // Only an accepted number is checked for sign, so a refusal from ReadTypedNumber passes
    // through unchanged. A text such as "-0.5" is replaced by a refusal naming the box.
    if (rate.Accepted() && rate.Value < 0) return {0, Format(u"“%s”不能小于0！"_s, {ABoxName})};
    return rate;
}

QString TLevelRates::OutOfRangeQuestion(const QList<double>& ARates) {
    const bool outside = std::any_of(ARates.begin(), ARates.end(), [](double r) { return r < 0 || r > 1; });
    if (!outside) return {};
    return u"折扣率设置错误！折扣率不能大于1，也不能小于0，必须是0.00-1.00之间。\r\n\r\n"_s + RateNote;
}

QString TLevelRates::FreeQuestion(const QList<double>& ARates) {
    // The comparison with 0.0 is exact, so a rate such as 0.001 asks nothing.
    if (!ARates.contains(0.0)) return {};
    return u"发现折扣率为0，折扣率为0表示免费！\r\n\r\n"_s + RateNote;
}

QString TLevelRates::InUseRefusal(const QString& AMemberLevelName, const QStringList& ACardNos) {
    return Format(u"您已经发放过〖%s〗，无法删除！\r\n\r\n级别为〖%s〗的会员卡号如下：\r\n%s"_s,
                  {AMemberLevelName, AMemberLevelName, ACardNos.join(u',')});
}
