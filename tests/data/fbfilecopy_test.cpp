#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbfilecopy.h"
#include "data/firebird/xfirebird.h"
#include "support/testdatabase.h"

using namespace Qt::StringLiterals;

namespace {

int WaiterCount(const QString& APath) {
    auto database = TxFirebird::CreateIBDatabaseWithTrans(APath);
    database->Open();
    const int count = CountRecords(*database, u"t_Waiter"_s);
    TxFirebird::FreeIBDatabaseWithTrans(database);
    return count;
}

bool InsertWaiter(TAnyDB& ADB, const QString& AName) {
    return ADB.DoExecNonQuery(u"insert into t_Waiter (WaiterName) values ('"_s + AName + u"')"_s) &&
           ADB.CommitTrans();
}

}  // namespace

// The session keeps its connection and its transaction open and goes on writing after the copy; the copy
// holds what was committed before it and nothing after, and the source keeps every change.
TEST(FbFileCopy, CopyOfADatabaseInUseOpensWithTheCommittedRows) {
    TTestDatabase t;
    const int before = t.DB().DoSelect_ScalarInt(u"select count(*) from t_Waiter"_s);
    ASSERT_TRUE(InsertWaiter(t.DB(), u"amy"_s));
    QTemporaryDir folder;
    const QString copy = folder.filePath(u"copy.bak"_s);
    QString error;
    ASSERT_TRUE(TFbFileCopy::CopyDatabase(t.Path(), copy, &error)) << error.toStdString();
    ASSERT_TRUE(InsertWaiter(t.DB(), u"bob"_s));

    EXPECT_EQ(WaiterCount(copy), before + 1);
    EXPECT_FALSE(QFile::exists(copy + u".part"_s));
    t.DB().CloseConnection();
    EXPECT_EQ(WaiterCount(t.Path()), before + 2);
    // Freezing again works: the first copy thawed the database.
    EXPECT_FALSE(TFbFileCopy::CopyDatabase(t.Path(), t.Path()));
    EXPECT_TRUE(TFbFileCopy::CopyDatabase(t.Path(), copy, &error)) << error.toStdString();
    EXPECT_EQ(WaiterCount(copy), before + 2);
    EXPECT_EQ(WaiterCount(t.Path()), before + 2);
}

TEST(FbFileCopy, AFailedCopyLeavesTheOldBackupInPlace) {
    QTemporaryDir folder;
    const QString notADatabase = folder.filePath(u"notes.txt"_s);
    const QString copy = folder.filePath(u"copy.bak"_s);
    for (const QString& path : {notADatabase, copy}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path.toUtf8().repeated(1000));
    }
    QString error;
    EXPECT_FALSE(TFbFileCopy::CopyDatabase(notADatabase, copy, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(TFbFileCopy::CopyDatabase(folder.filePath(u"missing.dat"_s), copy));
    QFile old(copy);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), copy.toUtf8().repeated(1000));
    EXPECT_FALSE(TFbFileCopy::ClearFrozenMark(notADatabase));
    // An ordinary database carries no mark to clear.
    EXPECT_FALSE(TFbFileCopy::ClearFrozenMark(TTestDatabase::NewDatabaseFile()));
}
