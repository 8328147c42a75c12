#pragma once

#include <QString>

// Rules about where the program and its backups may live, written against Windows drive paths.
namespace TPathRules {

// "temp" anywhere in the folder, in any case: temporary folders get emptied behind the program's
// back. Innocent names that merely contain the letters ("contemporary") are refused as well.
bool ContainsTemp(const QString& AProgramFolder);
// Whether the path starts at the root of drive C, with either kind of slash.
bool IsOnDriveC(const QString& AExePath);
// A Windows drive path such as "D:\backup\" as a path this system can use: unchanged on Windows;
// elsewhere the drive root becomes the home folder. Paths without a drive letter are unchanged.
QString MapDriveRoot(const QString& APath);

}  // namespace TPathRules
