/*
 * Decides whether a member name is selected by a member expression. It normalises the expression
 * into comma-delimited text and then searches for the name enclosed by commas.
 */
#include "data/entity/memberexpression.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

bool IsBookkeepingName(const QString& AMemberName) {
    static const QStringList Names = {u"FTableName"_s, u"FKeyIDName"_s, u"FKeyIDValue"_s,
                                      u"TableName"_s,  u"KeyIDName"_s,  u"KeyIDValue"_s};
    return Names.contains(AMemberName.trimmed(), Qt::CaseInsensitive);
}

// ",a,-b," for "a -b": every separator becomes a comma so that a name can be matched between two.
QString SeparatedByCommas(const QString& ANames) {
    QString text = u","_s + ANames + u","_s;
    text.replace(u'－', u'-').replace(u'，', u',').replace(u'　', u',').replace(u' ', u',');
    return text;
}

}  // namespace

bool MemberInExpression(const QString& AMemberName, const QString& AMemberExpression) {
    if (IsBookkeepingName(AMemberName)) return false;
    QString names = AMemberExpression.trimmed();
    const bool isExclusionList = names.startsWith(u"all"_s, Qt::CaseInsensitive);
    if (isExclusionList) names = names.mid(3).trimmed();
    names = SeparatedByCommas(names);
    // Example: "all -OutID" becomes ",-OutID,", so OutID is left out because ",-OutID," is found,
    // while OrderID is kept.
    if (isExclusionList) return !names.contains(u",-"_s + AMemberName + u","_s, Qt::CaseInsensitive);
    // Example: "CardNo MemberName" becomes ",CardNo,MemberName,"; "Card" is not selected because
    // ",Card," does not occur.
    return names.contains(u","_s + AMemberName + u","_s, Qt::CaseInsensitive);
}
