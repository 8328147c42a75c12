#pragma once

#include <QString>

#include "data/entity/classinfo.h"

class TDataSet;

// Root of the in-memory records of table rows. A record's persisted members are those of its entity class
// (see GetEntityInfoClass); members that business classes add never reach the database.
class TOrvBaseEntityInfo {
public:
    virtual ~TOrvBaseEntityInfo() = default;

    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }

    // The first class, from the record's own class up, that is an entity class; nullptr when none is.
    const TClassInfo* GetEntityInfoClass() const;

    // Fill the members of the entity class (ReadMembersFromDataset: the members of AClass) from the
    // current row, each from the column of its name in any case; members without a column keep their
    // values, as does the whole record when the dataset has no current row. Return the names of the
    // members set, joined by ",".
    QString ReadFromDataset(const TDataSet& ADataset);
    QString ReadMembersFromDataset(const TDataSet& ADataset, const TClassInfo* AClass);

    // Copy, unconverted, every member of the receiving record's entity class that AMemberExpression selects
    // from the member of the same name (any case) of the other record's entity class; members without a
    // counterpart are skipped. Nothing is copied when either record has no entity class or AOtherInfo is
    // null. Return the names copied, joined by ",".
    QString CopyFromOtherInfo(const TOrvBaseEntityInfo* AOtherInfo, const QString& AMemberExpression);
    QString CopyToOtherInfo(TOrvBaseEntityInfo* AOtherInfo, const QString& AMemberExpression) const;
};

// The common base of the program's entity classes.
class TMyEntityInfo : public TOrvBaseEntityInfo {
    ENTITY_CLASS_INFO(TMyEntityInfo, TOrvBaseEntityInfo)
};
