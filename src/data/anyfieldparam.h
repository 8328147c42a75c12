#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

enum class TAnyParamDirection { pdIn, pdWhere };
enum class TAnyParamValueType { vtVariant, vtMemo, vtStream };

// One named value of a statement: a column to write (pdIn) or a filter condition (pdWhere).
struct TAnyFieldParam {
    QString FieldName;
    QString ParamName;  // the placeholder in the text is ":" + ParamName
    TAnyParamDirection ParamDirection = TAnyParamDirection::pdIn;
    TAnyParamValueType ParamValueType = TAnyParamValueType::vtVariant;
    QVariant VariantValue = 0;
    QString MemoValue;
    QByteArray StreamValue;
};

// The parameters of the statement being built, in the order of their columns and conditions,
// and the insert, update and where texts generated from them.
class TAnyFieldParamList {
public:
    TAnyFieldParam* Add(TAnyFieldParam AParam);
    // Removes the last parameter named AParamName (any case); true if there was one.
    bool Delete(const QString& AParamName);
    void Clear() { FList.clear(); }
    int Count() const { return int(FList.size()); }
    const TAnyFieldParam& operator[](int AIndex) const { return *FList[size_t(AIndex)]; }
    TAnyFieldParam& operator[](int AIndex) { return *FList[size_t(AIndex)]; }

    QString GetWhereSqlText() const;
    QString GetInsertSqlText(const QString& ATableName) const;
    QString GetUpdateSqlText(const QString& ATableName) const;

private:
    std::vector<std::unique_ptr<TAnyFieldParam>> FList;
};
