#pragma once

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/datetime.h"

// One backup file found under a backup root: root + date folder + "/" + file name, or, for a manual
// backup, root + file name.
class TBakFile {
public:
    virtual ~TBakFile() = default;

    // The moment named by a date folder ("2012年05月03日") and a file name ("14时30分00秒 定时备份.bak");
    // false when the names do not hold a valid date and time.
    static bool ParseDateTime(const QString& ADateDirName, const QString& ATimeFileName,
                              TDateTime& ADateTime);
    // The size as the backup list shows it: bytes up to 1 KB, whole KB up to 1 MB, whole MB above.
    static QString FileSizeText(quint32 ASize);
    // As the backup list names it: "2012年05月03日\14时30分00秒 定时备份.bak", or a manual backup's name.
    QString ListName() const;

    QString FullPath;
    QString RootDir;      // with a trailing separator
    QString DateDirName;  // empty for a manual backup
    QString TimeFileName;
    quint32 FileSize = 0;  // the low 32 bits of the size
    TDateTime DateTime = 0;
};

// Scans backup roots for the files of the day folders below them, filling entries of kind T.
class TBakFileManBase {
protected:
    // Every "*.bak" (any case) whose names hold its moment: in the day folders directly under ABakRootDir,
    // and, named with date and time, in ABakRootDir itself.
    static void ScanBakFiles(const QString& ABakRootDir, const std::function<TBakFile&()>& AAddNew);
};

template <typename T>
class TBakFileMan : private TBakFileManBase {
public:
    void ScanBakFiles(const QString& ABakRootDir) {
        TBakFileManBase::ScanBakFiles(
            ABakRootDir, [this]() -> TBakFile& { return *FItems.emplace_back(std::make_unique<T>()); });
    }
    // Newest first; files of the same moment keep their order.
    void SortByDateTime_DESC() {
        std::stable_sort(FItems.begin(), FItems.end(),
                         [](const auto& A, const auto& B) { return A->DateTime > B->DateTime; });
    }
    int Count() const { return int(FItems.size()); }
    T& Item(int AIndex) const { return *FItems[AIndex]; }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<T>> FItems;
};
