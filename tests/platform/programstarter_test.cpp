/*
 * Checks TProgramStarter with its real starter swapped for a recorder. Each start is pushed onto
 * Starts and reported as done, and TearDown puts the real starter back. Off Windows, TFakePath
 * points PATH at a temporary folder of empty executable files, so the calculator lookup can be
 * seen choosing among them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/programstarter.h"

using namespace Qt::StringLiterals;

namespace {

struct TStart {
    QString Program;
    QStringList Args;
};

class ProgramStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so TearDown must clear it before the fixture is gone.
        TProgramStarter::SetStarterForTests([this](const QString& AProgram, const QStringList& AArgs) {
            Starts.push_back({AProgram, AArgs});
            return true;
        });
    }
    void TearDown() override { TProgramStarter::SetStarterForTests(nullptr); }

    std::vector<TStart> Starts;
};

TEST_F(ProgramStarterTest, StartsGoToTheStarterInPlace) {
    EXPECT_TRUE(TProgramStarter::StartDetached(u"meliva"_s, {u"/restart"_s}));
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_EQ(Starts[0].Program, u"meliva"_s);
    EXPECT_EQ(Starts[0].Args, QStringList{u"/restart"_s});
}

#ifndef Q_OS_WIN
// Puts empty programs of the given names into a folder that stands in for PATH for the test's duration.
class TFakePath {
public:
    // The files are made readable and executable by their owner, which is enough for a PATH lookup
    // to find them; PATH then holds only this folder.
    explicit TFakePath(const QStringList& APrograms) : FSavedPath(qgetenv("PATH")) {
        for (const QString& Program : APrograms) {
            QFile File(FFolder.filePath(Program));
            File.open(QIODevice::WriteOnly);
            File.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(FFolder.path()));
    }
    // The old PATH comes back when the object leaves scope, before the next case builds its own.
    ~TFakePath() { qputenv("PATH", FSavedPath); }

    QString PathOf(const QString& AProgram) const { return FFolder.filePath(AProgram); }

private:
    QTemporaryDir FFolder;
    QByteArray FSavedPath;
};

// Where several calculators are installed, the expected one is chosen: kcalc over xcalc, and
// gnome-calculator over galculator and mate-calc. It is started by its full path, without
// arguments.
TEST_F(ProgramStarterTest, CalculatorIsTheFirstKnownOneOnThePath) {
    const struct {
        QStringList Installed;
        QString Expected;
    } Cases[] = {
        {{u"xcalc"_s}, u"xcalc"_s},
        {{u"xcalc"_s, u"kcalc"_s}, u"kcalc"_s},
        {{u"galculator"_s, u"mate-calc"_s, u"gnome-calculator"_s}, u"gnome-calculator"_s},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Expected.toStdString());
        const TFakePath Path(Case.Installed);
        Starts.clear();
        EXPECT_TRUE(TProgramStarter::StartCalculator());
        ASSERT_EQ(Starts.size(), 1u);
        EXPECT_EQ(Starts[0].Program, Path.PathOf(Case.Expected));
        EXPECT_TRUE(Starts[0].Args.isEmpty());
    }
}

// Names outside the known list are not taken for a calculator: no program is found, false is
// returned and nothing starts.
TEST_F(ProgramStarterTest, NoCalculatorStartsNothing) {
    const TFakePath Path({u"calc"_s, u"bc"_s});
    EXPECT_EQ(TProgramStarter::CalculatorProgram(), QString());
    EXPECT_FALSE(TProgramStarter::StartCalculator());
    EXPECT_TRUE(Starts.empty());
}
#endif

}  // namespace
