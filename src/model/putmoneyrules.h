#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A recharge bonus: paying AcceptMoney yuan puts PresentMoney yuan more on the card.
class TPutMoneyRule {
public:
    // No amount of a rule goes beyond this: a recharge is far smaller, and sums of two stay in range.
    static constexpr int MaxMoney = 999999;

    TPutMoneyRule(int AAcceptMoney, int APresentMoney)
        : AcceptMoney(AAcceptMoney), PresentMoney(APresentMoney) {}

    int AcceptMoney;
    int PresentMoney;

    int FactStoreMoney() const { return AcceptMoney + PresentMoney; }
    // The bonus as a share of the cash; 0 for a rule without cash.
    double PercentOfPresent() const;
    // The row shown for the rule: "充100送10", "实际存入110", "赠送幅度10%".
    QStringList DisplayTexts() const;
};

// The recharge bonus rules, switched on or off together. Kept sorted by AcceptMoney with one rule per
// AcceptMoney as soon as they are read from their stored text.
class TPutMoneyRuleList {
public:
    bool PutMoneyRuleUsed = false;

    TPutMoneyRule* AddRule(int AAcceptMoney, int APresentMoney);
    // Keeps the earliest of the rules with the same AcceptMoney.
    void DeleteRepeatedRule();
    // Stable, so that rules of equal AcceptMoney keep their order.
    void SortByAcceptMoney();

    int Count() const { return int(FRules.size()); }
    TPutMoneyRule* Rules(int AIndex) const { return FRules[AIndex].get(); }
    void Delete(int AIndex) { FRules.erase(FRules.begin() + AIndex); }
    // The index of the rule for AAcceptMoney, or -1.
    int IndexOfAcceptMoney(int AAcceptMoney) const;

    // The rows of the rule list, one per rule in the order of Rules() afterwards: repeated rules are
    // dropped and the rest sorted first, as the list is shown and saved.
    QList<QStringList> DisplayRows();
    // Each rule's AcceptMoney, in list order, for the cash drop-down of a recharge.
    QStringList AcceptMoneyTexts() const;

    // The bonus in whole yuan for recharging AAcceptMoney: the ratio of the rule with the highest
    // AcceptMoney not above it, applied to the whole amount; 0 when the rules are off or none applies.
    double GetPresentMoney(double AAcceptMoney) const;

    // The stored text: one "accept=present" line per rule, ascending, separated by CR LF.
    QString AllRules();
    // Replaces the rules by those of the stored text. A line that is not two amounts a rule can have is
    // skipped, as is a repeated AcceptMoney after its first line.
    void SetAllRules(const QString& AText);

private:
    std::vector<std::unique_ptr<TPutMoneyRule>> FRules;
};

// The recharge bonus rules in force, refreshed with the settings.
extern TPutMoneyRuleList* PutMoneyRuleList;
