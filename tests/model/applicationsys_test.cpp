/*
 * Tests that TApplicationSys saves and reloads the main window's placement through TRegistryStore,
 * redirected to a temporary folder. A placement stored by earlier runs is checked against a 1000
 * by 800 work area. The fixture writes raw values under the key names the loader reads, so
 * renaming them means changing both. A last test checks that TVarMan deletes its registered
 * objects in reverse order and resets their variables.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/varman.h"
#include "model/applicationsys.h"
#include "platform/registrystore.h"

using namespace Qt::StringLiterals;

namespace {

// Every expected rectangle below is derived from this 1000 by 800 area.
const QRect WorkArea(0, 0, 1000, 800);
const QString KeyPath = u"Software\\Test\\Placement"_s;

class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        TRegistryStore::SetLocationForTests(FFolder.path());
        FSys.SetRegPath(KeyPath);
    }
    // The store location is reset so that later tests use the default place again.
    void TearDown() override { TRegistryStore::SetLocationForTests(QString()); }

    void Store(const TWect& AWect, bool AMaximized) {
        TRegistryStore key;
        ASSERT_TRUE(key.OpenKey(KeyPath, true));
        key.WriteBool(u"MainForm_IsMaximized"_s, AMaximized);
        key.WriteInteger(u"MainForm_NormalWect_Left"_s, AWect.Left);
        key.WriteInteger(u"MainForm_NormalWect_Top"_s, AWect.Top);
        key.WriteInteger(u"MainForm_NormalWect_Width"_s, AWect.Width);
        key.WriteInteger(u"MainForm_NormalWect_Height"_s, AWect.Height);
    }

    // EXPECT rather than ASSERT lets Load return the placement even when loading fails.
    TFormPlacement Load() {
        TFormPlacement placement;
        EXPECT_TRUE(FSys.LoadFromReg_MainFormPosition(placement));
        return placement;
    }

    QTemporaryDir FFolder;
    // Members are built in declaration order, so the temporary folder exists before FSys.
    TApplicationSys FSys{WorkArea};
};

}  // namespace

TEST_F(PlacementTest, StoredRectanglesAreKeptCentredOrReplaced) {
    // 95 % of 1000 is 950, and (1000 − 950) / 2 gives 25. 95 % of 800 is 760, and (800 − 760) / 2
    // gives 20.
    const TWect defaultWect{25, 20, 950, 760};  // 95 % of the work area, centred
    EXPECT_EQ(FSys.DefaultWect(), defaultWect);
    const struct {
        TWect Stored;
        TWect Expected;
    } cases[] = {
        {{10, 20, 800, 600}, {10, 20, 800, 600}},      // inside
        {{200, 200, 800, 600}, {100, 100, 800, 600}},  // bottom-right corner exactly on the edges: centred
        {{-50, 10, 500, 400}, {250, 200, 500, 400}},   // off the left: centred
        {{0, 0, 399, 600}, defaultWect},               // narrower than the smallest window
        {{0, 0, 1200, 600}, defaultWect},              // wider than the screen: centring cannot help
        {{0, 0, 0, 0}, defaultWect},                   // nothing stored
    };
    for (const auto& c : cases) {
        Store(c.Stored, false);
        EXPECT_EQ(Load().Wect, c.Expected) << c.Stored.Left << "," << c.Stored.Top << " " << c.Stored.Width;
    }
}

TEST_F(PlacementTest, MaximizedWindowKeepsTheLastNormalRectangle) {
    // Saving the window maximized keeps the normal rectangle saved before it.
    ASSERT_TRUE(FSys.SaveToReg_MainFormPosition({10, 20, 800, 600}, false));
    ASSERT_TRUE(FSys.SaveToReg_MainFormPosition({0, 0, 1000, 800}, true));
    const TFormPlacement placement = Load();
    EXPECT_TRUE(placement.Maximized);
    EXPECT_EQ(placement.Wect, (TWect{10, 20, 800, 600}));

    // A normal save clears the maximized flag.
    ASSERT_TRUE(FSys.SaveToReg_MainFormPosition({30, 40, 700, 550}, false));
    EXPECT_FALSE(Load().Maximized);
}

TEST_F(PlacementTest, NoRegistryPathMeansNothingIsReadOrWritten) {
    FSys.SetRegPath(QString());
    TFormPlacement placement{{1, 2, 3, 4}, true};
    // Without a path, the load fails and leaves the caller's placement as it was.
    EXPECT_FALSE(FSys.LoadFromReg_MainFormPosition(placement));
    EXPECT_EQ(placement.Wect, (TWect{1, 2, 3, 4}));
    EXPECT_FALSE(FSys.SaveToReg_MainFormPosition({10, 20, 800, 600}, false));
}

namespace {

// Appends its name to Log when destroyed, which makes the order of deletion visible. Log is held
// by reference and must outlive the object.
struct TRecorded {
    QStringList& Log;
    QString Name;
    ~TRecorded() { Log << Name; }
};

}  // namespace

TEST(VarMan, FreesInReverseOrderAndClearsTheVariables) {
    QStringList log;
    TRecorded* first = nullptr;
    TRecorded* second = nullptr;
    TRecorded* third = nullptr;
    {
        TVarMan registry;
        registry.AddObject(new TRecorded{log, u"first"_s}, first);
        registry.AddObject(new TRecorded{log, u"second"_s}, second);
        registry.AddObject(new TRecorded{log, u"third"_s}, third);
        // AddObject stores each new pointer in the variable it is given.
        ASSERT_NE(second, nullptr);
    }
    EXPECT_EQ(log, (QStringList{u"third"_s, u"second"_s, u"first"_s}));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(third, nullptr);
}
