#include "data/firebird/fbfilecopy.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <filesystem>
#include <memory>

#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/xfirebird.h"

using namespace Qt::StringLiterals;

namespace {

// The header page as the engine writes it: in the byte order of the machine, the on-disk structure
// version at byte 18 and the flags at byte 42, whose backup bits say "frozen" (stalled) or "merging".
constexpr qint64 OdsVersionOffset = 18;
constexpr qint64 FlagsOffset = 42;
constexpr quint16 OdsMajorMask = 0x7FFF;
constexpr quint16 OdsMajorVersion12 = 12;
constexpr quint16 BackupStateMask = 0x0C00;
constexpr quint16 BackupStateFrozen = 0x0400;

bool ReadHeaderWord(QFile& AFile, qint64 AOffset, quint16& AValue) {
    uchar bytes[2];
    if (!AFile.seek(AOffset) || AFile.read(reinterpret_cast<char*>(bytes), 2) != 2) return false;
    AValue = qFromUnaligned<quint16>(bytes);
    return true;
}

bool WriteHeaderWord(QFile& AFile, qint64 AOffset, quint16 AValue) {
    uchar bytes[2];
    qToUnaligned(AValue, bytes);
    return AFile.seek(AOffset) && AFile.write(reinterpret_cast<const char*>(bytes), 2) == 2;
}

void SetError(QString* AError, const QString& AText) {
    if (AError) *AError = AText;
}

// While it lives the database is frozen: its file stays as it is and can be copied page for page.
class TFrozenDatabase {
public:
    explicit TFrozenDatabase(const QString& APath) : FDatabase(TxFirebird::CreateIBDatabaseWithTrans(APath)) {
        FDatabase->Open();
        ExecuteAndCommit(*FDatabase, u"alter database begin backup"_s);
    }
    ~TFrozenDatabase() {
        try {
            ExecuteAndCommit(*FDatabase, u"alter database end backup"_s);
        } catch (const TFbError&) {
            // The next attachment that freezes the database merges the side file first.
        }
        TxFirebird::FreeIBDatabaseWithTrans(FDatabase);
    }
    TFrozenDatabase(const TFrozenDatabase&) = delete;
    TFrozenDatabase& operator=(const TFrozenDatabase&) = delete;

private:
    std::unique_ptr<TFbDatabase> FDatabase;
};

// A program crash between freezing and thawing leaves the database frozen, and freezing it again
// fails; thawing first (which merges the side file) lets the backups go on.
std::unique_ptr<TFrozenDatabase> Freeze(const QString& APath) {
    try {
        return std::make_unique<TFrozenDatabase>(APath);
    } catch (const TFbError&) {
        auto database = TxFirebird::CreateIBDatabaseWithTrans(APath);
        database->Open();
        ExecuteAndCommit(*database, u"alter database end backup"_s);
        TxFirebird::FreeIBDatabaseWithTrans(database);
        return std::make_unique<TFrozenDatabase>(APath);
    }
}

bool OpensAsDatabase(const QString& APath) {
    auto database = TxFirebird::CreateIBDatabaseWithTrans(APath);
    try {
        database->Open();
        return CountRecords(*database, u"rdb$relations"_s) > 0;
    } catch (const TFbError&) {
        return false;
    }
}

}  // namespace

bool TFbFileCopy::ClearFrozenMark(const QString& APath) {
    QFile file(APath);
    if (!file.open(QIODevice::ReadWrite)) return false;
    quint16 version = 0;
    quint16 flags = 0;
    if (!ReadHeaderWord(file, OdsVersionOffset, version) || (version & OdsMajorMask) != OdsMajorVersion12)
        return false;
    if (!ReadHeaderWord(file, FlagsOffset, flags) || (flags & BackupStateMask) != BackupStateFrozen)
        return false;
    return WriteHeaderWord(file, FlagsOffset, flags & ~BackupStateMask) && file.flush();
}

bool TFbFileCopy::CopyDatabase(const QString& ASourcePath, const QString& ADestPath, QString* AError) {
    // Replacing the file the engine has open would leave it writing into a file no longer on disk.
    if (QFileInfo(ADestPath).exists() &&
        QFileInfo(ADestPath).canonicalFilePath() == QFileInfo(ASourcePath).canonicalFilePath()) {
        SetError(AError, u"%1 is the database itself"_s.arg(ADestPath));
        return false;
    }
    const QString partPath = ADestPath + u".part"_s;
    QFile::remove(partPath);
    try {
        const auto frozen = Freeze(ASourcePath);
        if (!QFile::copy(ASourcePath, partPath)) {
            SetError(AError, u"cannot write %1"_s.arg(partPath));
            return false;
        }
    } catch (const TFbError& error) {
        SetError(AError, error.Message());
        return false;
    }
    QFile::setPermissions(partPath,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    if (!ClearFrozenMark(partPath) || !OpensAsDatabase(partPath)) {
        QFile::remove(partPath);
        SetError(AError, u"the copy of %1 does not open as a database"_s.arg(ASourcePath));
        return false;
    }
    // Renamed over the old file in one step, so that there is always a whole file by that name.
    std::error_code error;
    std::filesystem::rename(partPath.toStdU16String(), ADestPath.toStdU16String(), error);
    if (error) {
        QFile::remove(partPath);
        SetError(AError, u"cannot write %1"_s.arg(ADestPath));
        return false;
    }
    return true;
}
