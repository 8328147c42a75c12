#pragma once

#include <QString>
#include <QStringList>

// Category lists of the catalogues: empty categories are left out, and categories that differ only in
// letter case count as one, written as first met.
void AddDistinctCategory(QStringList& ACategories, const QString& ACategory);
