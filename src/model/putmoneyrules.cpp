#include "model/putmoneyrules.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/format.h"

using namespace Qt::StringLiterals;

TPutMoneyRuleList* PutMoneyRuleList = nullptr;

namespace {

// Below one percent the whole-number form would show 0 % for a real bonus.
constexpr double SmallPercent = 1;

// A whole amount of a stored rule line, within what a rule may hold.
std::optional<int> StoredAmount(QStringView AText, int AMin) {
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok);
    if (!ok || value < AMin || value > TPutMoneyRule::MaxMoney) return std::nullopt;
    return value;
}

}  // namespace

double TPutMoneyRule::PercentOfPresent() const {
    return AcceptMoney == 0 ? 0 : double(PresentMoney) / AcceptMoney;
}

QStringList TPutMoneyRule::DisplayTexts() const {
    // From the two amounts rather than the ratio, so that a half percent is an exact tie.
    const double percent = AcceptMoney == 0 ? 0 : PresentMoney * 100.0 / AcceptMoney;
    const QString ratio = percent > 0 && percent < SmallPercent
                              ? Format(u"赠送幅度%.2f%%"_s, {percent})
                              : Format(u"赠送幅度%d%%"_s, {qint64(std::nearbyint(percent))});
    return {Format(u"充%d送%d"_s, {AcceptMoney, PresentMoney}), Format(u"实际存入%d"_s, {FactStoreMoney()}),
            ratio};
}

TPutMoneyRule* TPutMoneyRuleList::AddRule(int AAcceptMoney, int APresentMoney) {
    FRules.push_back(std::make_unique<TPutMoneyRule>(AAcceptMoney, APresentMoney));
    return FRules.back().get();
}

int TPutMoneyRuleList::IndexOfAcceptMoney(int AAcceptMoney) const {
    const auto found = std::find_if(FRules.begin(), FRules.end(), [AAcceptMoney](const auto& ARule) {
        return ARule->AcceptMoney == AAcceptMoney;
    });
    return found == FRules.end() ? -1 : int(found - FRules.begin());
}

void TPutMoneyRuleList::DeleteRepeatedRule() {
    std::set<int> seen;
    std::erase_if(FRules, [&seen](const auto& ARule) { return !seen.insert(ARule->AcceptMoney).second; });
}

void TPutMoneyRuleList::SortByAcceptMoney() {
    std::stable_sort(FRules.begin(), FRules.end(),
                     [](const auto& A, const auto& B) { return A->AcceptMoney < B->AcceptMoney; });
}

QList<QStringList> TPutMoneyRuleList::DisplayRows() {
    DeleteRepeatedRule();
    SortByAcceptMoney();
    QList<QStringList> rows;
    for (const auto& rule : FRules) rows << rule->DisplayTexts();
    return rows;
}

QStringList TPutMoneyRuleList::AcceptMoneyTexts() const {
    QStringList texts;
    for (const auto& rule : FRules) texts << QString::number(rule->AcceptMoney);
    return texts;
}

double TPutMoneyRuleList::GetPresentMoney(double AAcceptMoney) const {
    if (!PutMoneyRuleUsed) return 0;
    // Searched rather than taken from the end, so that a rule just added out of order counts too.
    const TPutMoneyRule* applying = nullptr;
    for (const auto& rule : FRules)
        if (rule->AcceptMoney <= AAcceptMoney && (!applying || rule->AcceptMoney > applying->AcceptMoney))
            applying = rule.get();
    if (!applying || applying->AcceptMoney <= 0) return 0;
    // Multiplied before dividing, so that an exact half is a tie and goes to the even yuan.
    return std::nearbyint(AAcceptMoney * applying->PresentMoney / applying->AcceptMoney);
}

QString TPutMoneyRuleList::AllRules() {
    SortByAcceptMoney();
    QStringList lines;
    for (const auto& rule : FRules) lines << Format(u"%d=%d"_s, {rule->AcceptMoney, rule->PresentMoney});
    return lines.join(u"\r\n"_s);
}

void TPutMoneyRuleList::SetAllRules(const QString& AText) {
    FRules.clear();
    static const QRegularExpression LineBreak(u"\r\n|\r|\n"_s);
    for (const QString& line : AText.split(LineBreak, Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        const std::optional<int> accept = StoredAmount(QStringView(line).left(equals), 1);
        const std::optional<int> present = StoredAmount(QStringView(line).mid(equals + 1), 0);
        if (accept && present) AddRule(*accept, *present);
    }
    DeleteRepeatedRule();
    SortByAcceptMoney();
}
