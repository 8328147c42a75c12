/*
 * Copies a tree row's texts and image indexes when constructed, lets the caller overwrite them,
 * then writes back only the columns whose text or image index differ. The image index a row shows
 * is kept in the item under its own data role, so the comparison never has to inspect the icon
 * itself.
 */
#include "widgets/noflashlistitem.h"

#include <QTreeWidgetItem>

#include "widgets/dmmain.h"

namespace {

// Where a row keeps the image index it shows, so that an unchanged image is not set again.
constexpr int ImageIndexRole = Qt::UserRole + 1;

// -1 means no image was ever set through this class, so a row that keeps -1 is never given an
// icon.
int ShownImageIndex(const QTreeWidgetItem* AItem, int AColumn) {
    const QVariant shown = AItem->data(AColumn, ImageIndexRole);
    return shown.isValid() ? shown.toInt() : -1;
}

}  // namespace

TNoFlashListItem::TNoFlashListItem(QTreeWidgetItem* AListItem)
    : Count(AListItem->columnCount()), FListItem(AListItem) {
    // Starting from the row's present values means columns the caller never sets compare equal and
    // are left untouched.
    for (int i = 0; i < Count; ++i) {
        Texts << AListItem->text(i);
        ImageIndexs << ShownImageIndex(AListItem, i);
    }
}

TNoFlashListItem::~TNoFlashListItem() {
    // An explicit UpdateToListItem earlier stops the destructor from writing the row a second
    // time.
    if (!FIsUpdated) UpdateToListItem();
}

void TNoFlashListItem::AppendText(const QString& AText) {
    if (SettedCount >= Count) return;
    // Texts fill from column 0 onward: with 3 columns, a fourth AppendText is dropped.
    Texts[SettedCount++] = AText;
}

void TNoFlashListItem::UpdateToListItem() {
    FIsUpdated = true;
    for (int i = 0; i < Count; ++i) {
        if (FListItem->text(i) != Texts[i]) FListItem->setText(i, Texts[i]);
        if (ShownImageIndex(FListItem, i) != ImageIndexs[i]) {
            FListItem->setData(i, ImageIndexRole, ImageIndexs[i]);
            FListItem->setIcon(i, TDmMain::OrderImage(ImageIndexs[i]));
        }
    }
}
