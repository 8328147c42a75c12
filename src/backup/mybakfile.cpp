#include "backup/mybakfile.h"

#include "core/format.h"
#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/xfirebird.h"

using namespace Qt::StringLiterals;

namespace {
const QString RequiredTables = u"t_Order,t_Order,t_sys"_s;
}

bool TMyBakFile::IsValidBackup(const QString& APath) {
    return TxFirebird::IsExistTables(APath, RequiredTables);
}

void TMyBakFile::ReadDatabaseInfo() {
    IsLoaded = true;
    auto database = TxFirebird::CreateIBDatabaseWithTrans(FullPath);
    try {
        database->Open();
    } catch (const TFbError&) {
        IsValidDataBase = false;
        return;
    }
    IsValidDataBase = TablesExist(*database, RequiredTables);
    if (IsValidDataBase) {
        MemberRecordCount = CountRecords(*database, u"t_Member"_s);
        OrderRecordCount = CountRecords(*database, u"t_Order"_s);
    }
    TxFirebird::FreeIBDatabaseWithTrans(database);
}

QString TMyBakFile::DataInfoText() const {
    if (!IsValidDataBase) return u"无效的数据文件"_s;
    return Format(u"%d个会员,%d条营业记录"_s, {MemberRecordCount, OrderRecordCount});
}
