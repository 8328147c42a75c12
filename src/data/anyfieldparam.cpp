#include "data/anyfieldparam.h"

#include <QStringList>

#include "core/format.h"

using namespace Qt::StringLiterals;

TAnyFieldParam* TAnyFieldParamList::Add(TAnyFieldParam AParam) {
    FList.push_back(std::make_unique<TAnyFieldParam>(std::move(AParam)));
    return FList.back().get();
}

bool TAnyFieldParamList::Delete(const QString& AParamName) {
    for (auto it = FList.rbegin(); it != FList.rend(); ++it) {
        if ((*it)->ParamName.compare(AParamName, Qt::CaseInsensitive) == 0) {
            FList.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

QString TAnyFieldParamList::GetWhereSqlText() const {
    QStringList conditions;
    for (const auto& p : FList) {
        if (p->ParamDirection == TAnyParamDirection::pdWhere)
            conditions << Format(u"%s=:%s"_s, {p->FieldName, p->ParamName});
    }
    return conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and "_s);
}

QString TAnyFieldParamList::GetInsertSqlText(const QString& ATableName) const {
    QStringList names, placeholders;
    for (const auto& p : FList) {
        if (p->ParamDirection != TAnyParamDirection::pdIn) continue;
        names << p->FieldName;
        placeholders << u":"_s + p->ParamName;
    }
    if (names.isEmpty()) return {};
    return Format(u"Insert Into %s(%s) Values(%s)"_s,
                  {ATableName, names.join(u','), placeholders.join(u',')});
}

QString TAnyFieldParamList::GetUpdateSqlText(const QString& ATableName) const {
    QStringList assignments;
    for (const auto& p : FList) {
        if (p->ParamDirection == TAnyParamDirection::pdIn)
            assignments << Format(u"%s=:%s"_s, {p->FieldName, p->ParamName});
    }
    if (assignments.isEmpty()) return {};
    return Format(u"Update %s Set %s "_s, {ATableName, assignments.join(u',')});
}
