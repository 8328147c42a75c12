/*
 * Checks TRegistryStore, a key and value store kept in a registry.ini file. Its location is
 * pointed at a fresh temporary folder for each test and reset to the default afterwards. Stores
 * opened one after another share the file, so values written through one are read back through the
 * next.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/registrystore.h"

using namespace Qt::StringLiterals;

namespace {

const QString ProgramKey = u"Software\\岚柯软件工作室\\Meliva"_s;

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        TRegistryStore::SetLocationForTests(Folder.path());
    }
    void TearDown() override { TRegistryStore::SetLocationForTests({}); }

    QTemporaryDir Folder;
};

TEST_F(RegistryStoreTest, ValuesSurviveIntoTheNextStoreAndReachTheDiskAtOnce) {
    TRegistryStore Writer;
    // Passing true creates the key if it is missing.
    ASSERT_TRUE(Writer.OpenKey(ProgramKey, true));
    Writer.WriteInteger(u"窗口左边"_s, -120);
    Writer.WriteBool(u"全屏"_s, true);
    Writer.WriteString(u"店名"_s, u"丽人美甲 No.1"_s);
    // The file already has content while Writer is still alive, so each write is saved at once.
    EXPECT_GT(QFileInfo(Folder.filePath(u"registry.ini"_s)).size(), 0);

    TRegistryStore Reader;
    ASSERT_TRUE(Reader.OpenKey(ProgramKey, false));
    EXPECT_EQ(Reader.ReadInteger(u"窗口左边"_s), -120);
    EXPECT_TRUE(Reader.ReadBool(u"全屏"_s));
    // A stored bool also reads as the integer 1.
    EXPECT_EQ(Reader.ReadInteger(u"全屏"_s), 1);
    EXPECT_EQ(Reader.ReadString(u"店名"_s), u"丽人美甲 No.1"_s);
    EXPECT_TRUE(Reader.ValueExists(u"店名"_s));
}

TEST_F(RegistryStoreTest, MissingAndNonNumericValuesReadAsZero) {
    TRegistryStore Store;
    ASSERT_TRUE(Store.OpenKey(ProgramKey, true));
    // Text that is not a number, a missing value and a stored false all read as 0 and false; only
    // the missing one fails ValueExists.
    Store.WriteString(u"Text"_s, u"abc"_s);
    Store.WriteBool(u"Off"_s, false);

    EXPECT_FALSE(Store.ValueExists(u"Missing"_s));
    EXPECT_TRUE(Store.ValueExists(u"Off"_s));
    for (const QString& Name : {u"Missing"_s, u"Text"_s, u"Off"_s}) {
        SCOPED_TRACE(Name.toStdString());
        EXPECT_EQ(Store.ReadInteger(Name), 0);
        EXPECT_FALSE(Store.ReadBool(Name));
    }
    EXPECT_EQ(Store.ReadString(u"Missing"_s), QString());
}

TEST_F(RegistryStoreTest, KeysAreSeparateAndOnlyCreatedOnRequest) {
    TRegistryStore Store;
    // Opening without create fails while the key does not exist yet.
    EXPECT_FALSE(Store.OpenKey(ProgramKey, false));
    ASSERT_TRUE(Store.OpenKey(ProgramKey, true));
    Store.WriteInteger(u"Width"_s, 800);

    TRegistryStore Other;
    ASSERT_TRUE(Other.OpenKey(u"Software\\Other"_s, true));
    EXPECT_FALSE(Other.ValueExists(u"Width"_s));
    // One store can move to another key, and it then reads what the first store wrote there.
    EXPECT_TRUE(Other.OpenKey(ProgramKey, false));
    EXPECT_EQ(Other.ReadInteger(u"Width"_s), 800);
}

TEST_F(RegistryStoreTest, RedirectionKeepsStoresApartAndMakesItsFolder) {
    {
        TRegistryStore Store;
        ASSERT_TRUE(Store.OpenKey(ProgramKey, true));
        Store.WriteInteger(u"Width"_s, 800);
    }
    // A nested folder that does not exist yet; the write below must create it along with its
    // registry.ini.
    const QString Elsewhere = Folder.filePath(u"not/yet/made"_s);
    TRegistryStore::SetLocationForTests(Elsewhere);
    {
        TRegistryStore Store;
        ASSERT_TRUE(Store.OpenKey(ProgramKey, true));
        // The new location starts empty, and the 1024 written there leaves the 800 in the first
        // file alone.
        EXPECT_FALSE(Store.ValueExists(u"Width"_s));
        Store.WriteInteger(u"Width"_s, 1024);
    }
    EXPECT_TRUE(QFileInfo::exists(Elsewhere + u"/registry.ini"_s));

    TRegistryStore::SetLocationForTests(Folder.path());
    TRegistryStore Store;
    ASSERT_TRUE(Store.OpenKey(ProgramKey, false));
    EXPECT_EQ(Store.ReadInteger(u"Width"_s), 800);
}

}  // namespace
