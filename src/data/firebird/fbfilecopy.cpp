#include "data/firebird/fbfilecopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <filesystem>
#include <memory>

#include "data/firebird/fbclient.h"
#include "data/firebird/fbdatabase.h"
#include "data/firebird/fbservice.h"
#include "data/firebird/firebirdconnectionparams.h"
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
constexpr quint16 ShutdownMask = 0x1080;
constexpr quint16 ShutdownFull = 0x1000;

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

// The header's flags, when APath is a database of the engine's on-disk structure.
bool ReadFlags(const QString& APath, quint16& AFlags) {
    QFile file(APath);
    quint16 version = 0;
    return file.open(QIODevice::ReadOnly) && ReadHeaderWord(file, OdsVersionOffset, version) &&
           (version & OdsMajorMask) == OdsMajorVersion12 && ReadHeaderWord(file, FlagsOffset, AFlags);
}

// A file of its own for each process writing a backup, so that two tills on one machine backing up at
// the same moment never write into one file.
QString PartPath(const QString& ADestPath, const QString& AKind) {
    return u"%1.%2.%3"_s.arg(ADestPath).arg(QCoreApplication::applicationPid()).arg(AKind);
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

bool TFbFileCopy::IsShutDown(const QString& APath) {
    quint16 flags = 0;
    return ReadFlags(APath, flags) && (flags & ShutdownMask) == ShutdownFull;
}

bool TFbFileCopy::CopyDatabase(const QString& ASourcePath, const QString& ADestPath, QString* AError) {
    return CopyDatabaseFile(ASourcePath, ASourcePath, ADestPath, AError);
}

bool TFbFileCopy::CopyDatabaseFile(const QString& AOpenedAs, const QString& ASourcePath,
                                   const QString& ADestPath, QString* AError) {
    // Replacing the file the engine has open would leave it writing into a file no longer on disk.
    if (QFileInfo(ADestPath).exists() &&
        QFileInfo(ADestPath).canonicalFilePath() == QFileInfo(ASourcePath).canonicalFilePath()) {
        SetError(AError, u"%1 is the database itself"_s.arg(ADestPath));
        return false;
    }
    const QString partPath = PartPath(ADestPath, u"part"_s);
    QFile::remove(partPath);
    // A database its server shut down is a closed file that nothing writes: it is copied as it is.
    const bool shutDown = IsShutDown(ASourcePath);
    try {
        const auto frozen = shutDown ? nullptr : Freeze(AOpenedAs);
        if (!QFile::copy(ASourcePath, partPath)) {
            SetError(AError, u"cannot write %1"_s.arg(partPath));
            return false;
        }
        QFile::setPermissions(partPath,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        if (shutDown) BringOnline(partPath);
    } catch (const TFbError& error) {
        QFile::remove(partPath);
        SetError(AError, error.Message());
        return false;
    }
    if (!shutDown && !ClearFrozenMark(partPath)) {
        QFile::remove(partPath);
        SetError(AError, u"the copy of %1 is not a frozen database"_s.arg(ASourcePath));
        return false;
    }
    return PutInPlace(partPath, ADestPath, AError);
}

bool TFbFileCopy::PutInPlace(const QString& APartPath, const QString& ADestPath, QString* AError) {
    if (!OpensAsDatabase(APartPath)) {
        QFile::remove(APartPath);
        SetError(AError, u"the copy %1 does not open as a database"_s.arg(ADestPath));
        return false;
    }
    // Renamed over the old file in one step, so that there is always a whole file by that name.
    std::error_code error;
    std::filesystem::rename(APartPath.toStdU16String(), ADestPath.toStdU16String(), error);
    if (error) {
        QFile::remove(APartPath);
        SetError(AError, u"cannot write %1: %2"_s.arg(ADestPath, QString::fromLocal8Bit(error.message())));
        return false;
    }
    return true;
}

void TFbFileCopy::BringOnline(const QString& APath) {
    const TFirebirdConnectionParams params = TFirebirdConnectionParams::ForFile(APath);
    TFbService(QString(), params.UserName, params.Password).BringOnline(APath);
}

bool TFbFileCopy::HoldsFile(const TFirebirdConnectionParams& ADatabase) {
    // An alias on the server is no path here, even where a file of that name lies in the current folder.
    return ADatabase.ServerIP.isEmpty() ||
           (QFileInfo(ADatabase.AliasName).isAbsolute() && QFileInfo(ADatabase.AliasName).isFile());
}

bool TFbFileCopy::Backup(const TFirebirdConnectionParams& ADatabase, const QString& ADestPath,
                         QString* AError) {
    if (ADatabase.ServerIP.isEmpty()) return CopyDatabase(ADatabase.AliasName, ADestPath, AError);
    // A file by the served path here is the served one only if freezing the database through the server
    // marks it; else (a stale copy left on a till) the server's backup service is asked instead.
    if (HoldsFile(ADatabase) &&
        CopyDatabaseFile(ADatabase.DatabaseName(), ADatabase.AliasName, ADestPath, nullptr))
        return true;
    return BackupThroughServer(ADatabase, ADestPath, AError);
}

bool TFbFileCopy::BackupThroughServer(const TFirebirdConnectionParams& ADatabase, const QString& ADestPath,
                                      QString* AError) {
    const QString streamPath = PartPath(ADestPath, u"fbk"_s);
    const QString partPath = PartPath(ADestPath, u"part"_s);
    QFile::remove(partPath);
    QFile stream(streamPath);
    if (!stream.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        SetError(AError, u"cannot write %1: %2"_s.arg(streamPath, stream.errorString()));
        return false;
    }
    try {
        TFbService(ADatabase.ServerIP, ADatabase.UserName, ADatabase.Password)
            .Backup(ADatabase.AliasName,
                    [&stream](const QByteArray& ABytes) { return stream.write(ABytes) == ABytes.size(); });
        if (!stream.flush() || stream.error() != QFileDevice::NoError)
            throw TFbError(u"cannot write %1: %2"_s.arg(streamPath, stream.errorString()));
        stream.close();
        // The engine's backup format is made a database here, so that every backup opens as one.
        TFbService(QString(), ADatabase.UserName, ADatabase.Password).Restore(streamPath, partPath);
    } catch (const TFbError& error) {
        stream.remove();
        QFile::remove(partPath);
        SetError(AError, error.Message());
        return false;
    }
    stream.remove();
    return PutInPlace(partPath, ADestPath, AError);
}
