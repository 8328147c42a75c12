#pragma once

#include <QList>
#include <QStringList>

class QTreeWidgetItem;

// Collects a row's new texts and image, then writes only what differs, so that a periodic redisplay
// of unchanged rows repaints nothing. The update is applied at the latest when the object goes away.
class TNoFlashListItem {
public:
    explicit TNoFlashListItem(QTreeWidgetItem* AListItem);
    ~TNoFlashListItem();
    TNoFlashListItem(const TNoFlashListItem&) = delete;
    TNoFlashListItem& operator=(const TNoFlashListItem&) = delete;

    // Sets the next text not yet set; texts beyond the row's columns are ignored.
    void AppendText(const QString& AText);
    int ImageIndex() const { return ImageIndexs.value(0, -1); }
    void SetImageIndex(int AIndex) { ImageIndexs[0] = AIndex; }
    void UpdateToListItem();

    QStringList Texts;
    QList<int> ImageIndexs;
    int Count;
    int SettedCount = 0;

private:
    QTreeWidgetItem* FListItem;
    bool FIsUpdated = false;
};
