/*
 * Damages a Firebird database file for tests by overwriting chosen pages with zeros.
 * BreakTablePages first asks the open database which pointer pages belong to the table, releases
 * it, then zeroes those pages. BreakBlobPages zeroes every blob page. ZeroPages reads the page
 * size from page 0 and checks each page's type byte before writing.
 */
#include "support/damageddatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/xfirebird.h"

using namespace Qt::StringLiterals;

namespace {

// The page size is the word after the 16-byte page header of page 0; a page's type is its first byte.
constexpr qint64 PageSizeOffset = 16;
constexpr char PointerPageType = 4;
constexpr char BlobPageType = 8;

qint64 PageSize(QFile& AFile) {
    uchar bytes[2] = {};
    // Returns 0 when the file is too short to hold the field; ZeroPages fails the test on that.
    if (!AFile.seek(PageSizeOffset) || AFile.read(reinterpret_cast<char*>(bytes), 2) != 2) return 0;
    return qFromUnaligned<quint16>(bytes);
}

// Overwrites with zeros every page whose type is APageType, or, when APages is given, those pages.
void ZeroPages(const QString& APath, char APageType, const QList<qint64>& APages = {}) {
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << APath.toStdString();
    const qint64 pageSize = PageSize(file);
    ASSERT_GT(pageSize, 0);
    int broken = 0;
    // Starts at page 1 so the header page is never touched. A trailing partial page falls off the
    // integer division.
    for (qint64 page = 1; page < file.size() / pageSize; ++page) {
        // An empty APages makes every page a candidate.
        if (!APages.isEmpty() && !APages.contains(page)) continue;
        char type = 0;
        ASSERT_TRUE(file.seek(page * pageSize) && file.getChar(&type));
        if (type != APageType) continue;
        ASSERT_TRUE(file.seek(page * pageSize));
        ASSERT_EQ(file.write(QByteArray(pageSize, '\0')), pageSize);
        ++broken;
    }
    // Fails when nothing matched, so a test cannot pass on a file that was not damaged.
    ASSERT_GT(broken, 0) << "no page to break in " << APath.toStdString();
}

}  // namespace

void BreakTablePages(const QString& AFdbFilePath, const QString& ATableName) {
    QList<qint64> pages;
    {
        // The connection lives only inside this block and is released before the file is
        // rewritten.
        auto database = TxFirebird::CreateIBDatabaseWithTrans(AFdbFilePath);
        database->Open();
        for (const QString& page :
             SelectFirstColumn(*database,
                               u"select p.rdb$page_number from rdb$pages p join rdb$relations r "
                               "on r.rdb$relation_id = p.rdb$relation_id "
                               "where r.rdb$relation_name = upper(:ATable) and p.rdb$page_type = 4"_s,
                               {ATableName}))
            pages << page.toLongLong();
        TxFirebird::FreeIBDatabaseWithTrans(database);
    }
    ZeroPages(AFdbFilePath, PointerPageType, pages);
}

void BreakBlobPages(const QString& AFdbFilePath) {
    ZeroPages(AFdbFilePath, BlobPageType);
}
