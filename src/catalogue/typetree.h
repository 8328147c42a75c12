#pragma once

#include <QString>
#include <QStringList>

class TGoodsList;
class TServiceList;

// The node texts of the goods- and service-type trees. Types are free text, so the catch-all forms
// (no type, "其它", "其他") share one node, and types that differ only in letter case share another.
class TTypeTree {
public:
    static QString AllNodeText();
    static QString OtherNodeText();

    // A blank type counts as none: the database pads text when comparing, so the catch-all query finds it.
    static bool IsOtherType(const QString& AType);
    // The text of the node that lists items of AType.
    static QString NodeTextOf(const QString& AType);

    // The nodes under the root for item types in catalogue order: each type once, as first met, none
    // for a type that equals the root's text, and the catch-all node last when any item needs it.
    static QStringList ChildNodeTexts(const QStringList& AItemTypes);
    static QStringList ChildNodeTexts(const TGoodsList& AGoodsList);
    // Service types count without their surrounding blanks.
    static QStringList ChildNodeTexts(const TServiceList& AServiceList);
};
