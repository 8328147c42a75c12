/*
 * Adds a category only when it is non-empty and absent in any letter case.
 */
#include "model/categories.h"

void AddDistinctCategory(QStringList& ACategories, const QString& ACategory) {
    if (ACategory.isEmpty() || ACategories.contains(ACategory, Qt::CaseInsensitive)) return;
    ACategories << ACategory;
}
