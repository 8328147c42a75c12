#pragma once

#include <QString>
#include <QTemporaryDir>
#include <optional>

// A database file looked into through a copy of its own. The engine writes into every file it attaches
// to (its header at least), so a backup opened as it is would change with each look; the copy goes
// when this object does.
class TFbPrivateCopy {
public:
    // Copies ASourcePath to ACopyPath (replacing what a crash left there), or, when ACopyPath is empty,
    // into a folder of its own in the system's temporary folder.
    explicit TFbPrivateCopy(const QString& ASourcePath, const QString& ACopyPath = {});
    ~TFbPrivateCopy();
    TFbPrivateCopy(const TFbPrivateCopy&) = delete;
    TFbPrivateCopy& operator=(const TFbPrivateCopy&) = delete;

    // False when the source could not be read or the copy not written; Error says which.
    bool Made() const { return FError.isEmpty(); }
    const QString& Path() const { return FPath; }
    const QString& Error() const { return FError; }

private:
    std::optional<QTemporaryDir> FFolder;  // when no copy path was given
    QString FPath;
    QString FError;
};
