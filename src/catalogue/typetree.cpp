/*
 * Derives the node texts of a type tree from item types. It provides fixed texts for the all node
 * and the catch-all node, a catch-all test that folds blank and both catch-all spellings together,
 * and removal of duplicates in any letter case. The goods and service overloads only collect types
 * and pass them to the list overload.
 */
#include "catalogue/typetree.h"

#include "model/goods.h"
#include "model/service.h"

using namespace Qt::StringLiterals;

QString TTypeTree::AllNodeText() {
    return u"全部"_s;
}

QString TTypeTree::OtherNodeText() {
    return u"其它"_s;
}

bool TTypeTree::IsOtherType(const QString& AType) {
    const QString type = AType.trimmed();
    return type.isEmpty() || type == u"其它"_s || type == u"其他"_s;
}

QString TTypeTree::NodeTextOf(const QString& AType) {
    return IsOtherType(AType) ? OtherNodeText() : AType;
}

QStringList TTypeTree::ChildNodeTexts(const QStringList& AItemTypes) {
    QStringList nodes;
    bool needsOther = false;
    for (const QString& type : AItemTypes) {
        if (IsOtherType(type))
            needsOther = true;
        else if (!nodes.contains(type, Qt::CaseInsensitive) &&
                 type.compare(AllNodeText(), Qt::CaseInsensitive) != 0)
            nodes << type;
    }
    // Appending after the loop keeps the catch-all node last, whatever order the items come in.
    if (needsOther) nodes << OtherNodeText();
    return nodes;
}

QStringList TTypeTree::ChildNodeTexts(const TGoodsList& AGoodsList) {
    QStringList types;
    // Goods types are passed without trimming; IsOtherType still trims them for its own test.
    for (const auto& goods : AGoodsList) types << goods->GoodsType;
    return ChildNodeTexts(types);
}

QStringList TTypeTree::ChildNodeTexts(const TServiceList& AServiceList) {
    QStringList types;
    for (const auto& service : AServiceList) types << service->ServiceType.trimmed();
    return ChildNodeTexts(types);
}
