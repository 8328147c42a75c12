#pragma once

#include <QStringList>

// The navigation's two database entries.
class TDatabaseMenu {
public:
    // "数据库备份": a copy of the database wherever the user chooses.
    static void BackupByUser();
    // "数据库恢复导入", guarded by a warning and the owner's password. True when the program is starting
    // again on the restored database.
    static bool RestoreByUser();
    // The folders whose backups the restore lists: the product's older folder, the shop folder and the
    // folder beside the program.
    static QStringList BakRootDirs();
};
