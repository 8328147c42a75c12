#pragma once

#include "backup/bakfile.h"

// A backup as the backup list knows it: what is inside is looked at only when first needed, because
// opening every backup database would make the list slow to open. A backup is only ever opened through
// a copy of its own, so that looking into it leaves it as it was made.
class TMyBakFile : public TBakFile {
public:
    // Opens the file as a database once: valid when it holds the program's order and settings tables,
    // and then its members and orders are counted. A file that is not such a database is only invalid;
    // one whose members or orders cannot be read is damaged, and not valid either.
    void ReadDatabaseInfo();
    // Whether APath is a database of this program.
    static bool IsValidBackup(const QString& APath);
    // The same for a file that may be opened as it is (the engine writes into it): a copy of a backup.
    static bool IsProgramDatabase(const QString& AFdbFilePath);
    // "12个会员,30条营业记录", "数据文件已损坏", or "无效的数据文件".
    QString DataInfoText() const;
    // A valid backup with no member and no order is not worth restoring.
    bool IsEmptyBackup() const {
        return IsLoaded && IsValidDataBase && MemberRecordCount == 0 && OrderRecordCount == 0;
    }

    bool IsLoaded = false;
    bool IsValidDataBase = false;
    bool IsDamaged = false;
    int MemberRecordCount = 0;
    int OrderRecordCount = 0;
};
