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

namespace {

// A condition on the key names its column's own parameter. One under another name guards an old value;
// a record reads a stored NULL as 0 or as an empty text and hands that back as the old value, so the
// guard treats NULL as that value, else a row with a NULL balance could never be changed.
QString WhereCondition(const TAnyFieldParam& AParam) {
    // Plain concatenation: a look-up by key builds its condition every time it runs.
    const QString equalsParam = u"=:"_s + AParam.ParamName;
    if (AParam.ParamName.compare(AParam.FieldName, Qt::CaseInsensitive) == 0 || AParam.VariantValue.isNull())
        return AParam.FieldName + equalsParam;
    switch (AParam.VariantValue.typeId()) {
        case QMetaType::QString:
            return u"coalesce("_s + AParam.FieldName + u", '')"_s + equalsParam;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return u"coalesce("_s + AParam.FieldName + u", 0)"_s + equalsParam;
        default:
            return AParam.FieldName + equalsParam;
    }
}

}  // namespace

QString TAnyFieldParamList::GetWhereSqlText() const {
    QStringList conditions;
    for (const auto& p : FList) {
        if (p->ParamDirection == TAnyParamDirection::pdWhere) conditions << WhereCondition(*p);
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
