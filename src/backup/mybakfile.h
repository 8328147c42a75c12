#pragma once

#include "backup/bakfile.h"

// A backup as the backup list knows it: what is inside is looked at only when first needed, because
// opening every backup database would make the list slow to open.
class TMyBakFile : public TBakFile {
public:
    // Opens the file as a database once: valid when it holds the program's order and settings tables,
    // and then its members and orders are counted. A file that is not such a database is only invalid.
    void ReadDatabaseInfo();
    // Whether APath is a database of this program.
    static bool IsValidBackup(const QString& APath);
    // "12个会员,30条营业记录", or "无效的数据文件".
    QString DataInfoText() const;
    // A valid backup with no member and no order is not worth restoring.
    bool IsEmptyBackup() const {
        return IsLoaded && IsValidDataBase && MemberRecordCount == 0 && OrderRecordCount == 0;
    }

    bool IsLoaded = false;
    bool IsValidDataBase = false;
    int MemberRecordCount = 0;
    int OrderRecordCount = 0;
};
