#pragma once

#include <QString>

// Copies of a database file that is open, possibly by this very program, taken so that the copy is a
// consistent database: a file copied while the engine writes into it can hold half-written pages.
class TFbFileCopy {
public:
    // The source is frozen for the copy (the engine keeps its changes in a side file meanwhile), the
    // copy is marked as an ordinary database again and opened to prove it, and only then replaces
    // ADestPath. False, with AError set when given, leaves ADestPath as it was.
    static bool CopyDatabase(const QString& ASourcePath, const QString& ADestPath, QString* AError = nullptr);

    // A file copied from a frozen database still says it is frozen, and the engine would look for the
    // side file; this clears that mark in the header. False when the file is no database or not marked.
    static bool ClearFrozenMark(const QString& APath);
};
