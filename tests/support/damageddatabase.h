#pragma once

#include <QString>

// Database files broken as a disk breaks them: pages overwritten with zeros, so that the file still opens
// while what lay on those pages can no longer be read.

// The pointer pages of ATableName: its rows cannot be counted or read, the other tables can.
void BreakTablePages(const QString& AFdbFilePath, const QString& ATableName);
// Every page of large blobs: the rows can be counted and read, their long texts cannot.
void BreakBlobPages(const QString& AFdbFilePath);
