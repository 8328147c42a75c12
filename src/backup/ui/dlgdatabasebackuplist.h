#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include "backup/bakfile.h"
#include "backup/mybakfile.h"
#include "widgets/basedlgmod.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "数据库恢复导入": the backups of the backup folders, newest first, from which the user picks the one to
// restore, or another file of his own. What a backup holds is read only when its row first shows.
class TDlgDatabaseBackupList : public TBaseDlgMod {
    Q_OBJECT
public:
    // Rows of empty backups go this long after the last examination, so rows do not move while drawn.
    static constexpr int RemoveEmptyDelayMs = 200;

    // ABakRootDirs: the folders to scan, each once, in this order.
    explicit TDlgDatabaseBackupList(const QStringList& ABakRootDirs, QWidget* AParent = nullptr);

    QString SelectedBakFilePath() const { return FSelectedBakFilePath; }

    QTreeWidget* lvMain;
    QPushButton* btnSelectOtherFile;
    QTimer tmrRemoveEmpty;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void btnOKClick() override;

private:
    void FillList();
    void ExamineVisibleRows();
    void DisplayDataInfo(QTreeWidgetItem* ARow, const TMyBakFile& AFile);
    void RemoveEmptyBackups();
    void Renumber();
    void SelectOtherFile();
    TMyBakFile* FileOf(const QTreeWidgetItem* ARow) const;

    QStringList FBakRootDirs;
    TBakFileMan<TMyBakFile> FBakFileMan;
    bool FFilled = false;
    QString FSelectedBakFilePath;
};
