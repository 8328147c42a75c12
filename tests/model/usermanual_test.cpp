/*
 * Checks how the manual's index page is located and that every local link in the manual resolves
 * to a file. TProgramFolder points the application's program folder at an empty temporary folder
 * while it lives. The lookup therefore falls back to the copy in the source tree until a copy is
 * placed beside the program, and after that it must prefer that copy. The link check scans every
 * HTML page in the manual's folder for href and src targets.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include "model/applicationsys.h"
#include "model/usermanual.h"

using namespace Qt::StringLiterals;

namespace {

class TProgramFolder {
public:
    TProgramFolder() { TApplicationSys::SetProgramFolderForTests(FFolder.path()); }
    // Clearing the folder on destruction keeps the temporary path from reaching later tests.
    ~TProgramFolder() { TApplicationSys::SetProgramFolderForTests(QString()); }
    QString Path() const { return FFolder.path(); }

private:
    QTemporaryDir FFolder;
};

}  // namespace

TEST(UserManual, FoundBesideTheProgramElseInTheSourceTree) {
    TProgramFolder folder;
    const QString fromSources = UserManualIndexFile();
    ASSERT_TRUE(QFileInfo(fromSources).isFile());
    EXPECT_TRUE(fromSources.endsWith(u"/docs/manual/index.html"_s)) << fromSources.toStdString();

    const QString beside = folder.Path() + u"/docs/manual/index.html"_s;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(beside).path()));
    ASSERT_TRUE(QFile::copy(fromSources, beside));
    // The copy beside the program now wins over the source-tree copy found a moment earlier.
    EXPECT_EQ(UserManualIndexFile(), QFileInfo(beside).absoluteFilePath());
}

// A page or screenshot that the manual points at and that is not there shows the cashier a broken page.
TEST(UserManual, EveryPageAndPictureItPointsAtExists) {
    TProgramFolder folder;
    const QDir manual = QFileInfo(UserManualIndexFile()).dir();
    // The capture stops at a quote, a hash or a colon. Links with a scheme and pure in-page
    // anchors are skipped, and a fragment after a page name is dropped before the lookup.
    const QRegularExpression reference(uR"((?:href|src)="([^"#:]+)(?:#[^"]*)?")"_s);
    const QStringList pages = manual.entryList({u"*.html"_s}, QDir::Files);
    EXPECT_GE(pages.size(), 2);
    for (const QString& page : pages) {
        QFile file(manual.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : reference.globalMatch(html)) {
            // Percent-decoded so that a name with spaces or non-ASCII letters is looked up as it
            // is spelled on disk.
            const QString target = QUrl::fromPercentEncoding(match.captured(1).toUtf8());
            EXPECT_TRUE(QFileInfo::exists(manual.filePath(target)))
                << page.toStdString() << " -> " << target.toStdString();
        }
    }
}
