/*
 * Judges backup files by opening a copy of each through the database engine. The copy checks for
 * the program's required tables, and ReadDatabaseInfo also counts member and order records.
 * DataInfoText then turns the flags and counts into the backup list's text.
 */
#include "backup/mybakfile.h"

#include "core/format.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbprivatecopy.h"
#include "data/firebird/xfirebird.h"

using namespace Qt::StringLiterals;

namespace {
const QString RequiredTables = u"t_Order,t_Order,t_sys"_s;
}

bool TMyBakFile::IsValidBackup(const QString& APath) {
    const TFbPrivateCopy copy(APath);
    return copy.Made() && IsProgramDatabase(copy.Path());
}

bool TMyBakFile::IsProgramDatabase(const QString& AFdbFilePath) {
    return TxFirebird::IsExistTables(AFdbFilePath, RequiredTables);
}

void TMyBakFile::ReadDatabaseInfo() {
    // Set first, so a file that cannot be copied or opened counts as examined and is not opened
    // again.
    IsLoaded = true;
    const TFbPrivateCopy copy(FullPath);
    // A file that cannot be copied stays invalid but not damaged.
    if (!copy.Made()) return;
    auto database = TxFirebird::CreateIBDatabaseWithTrans(copy.Path());
    bool holdsOurTables = false;
    try {
        database->Open();
        holdsOurTables = TablesExist(*database, RequiredTables);
        if (holdsOurTables) {
            MemberRecordCount = CountRecords(*database, u"t_Member"_s);
            OrderRecordCount = CountRecords(*database, u"t_Order"_s);
            IsValidDataBase = true;
        }
    } catch (const TFbError&) {
        // A file that opens as our database but whose rows cannot be counted has damaged pages.
        IsDamaged = holdsOurTables;
    }
    TxFirebird::FreeIBDatabaseWithTrans(database);
}

QString TMyBakFile::DataInfoText() const {
    // Damage is checked first because a damaged file is never marked valid.
    if (IsDamaged) return u"数据文件已损坏"_s;
    if (!IsValidDataBase) return u"无效的数据文件"_s;
    return Format(u"%d个会员,%d条营业记录"_s, {MemberRecordCount, OrderRecordCount});
}
