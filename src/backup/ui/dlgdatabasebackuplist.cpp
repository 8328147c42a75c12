/*
 * Lists the backups found under the given roots, newest first, and lets the user pick one or
 * browse for another file. Rows are made from the sorted scan on first show, and each row keeps
 * its file's index in FBakFileMan. Files are opened only as their rows scroll into view. After a
 * quiet spell, rows found empty are removed, the rest renumbered, and the newly visible rows
 * examined in turn. OK accepts only an examined valid file; the chosen path is left in
 * FSelectedBakFilePath.
 */
#include "backup/ui/dlgdatabasebackuplist.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "backup/databaserestore.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "model/sys.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

namespace {

enum TColumn { colNo, colFile, colSize, colData };
// Rows are removed later, so a row's position cannot serve as its file's index; the index is
// stored in the row instead.
constexpr int FileIndexRole = Qt::UserRole;

}  // namespace

TDlgDatabaseBackupList::TDlgDatabaseBackupList(const QStringList& ABakRootDirs, QWidget* AParent)
    : TBaseDlgMod(AParent), FBakRootDirs(ABakRootDirs) {
    setObjectName(u"DlgDatabaseBackupList"_s);
    setWindowTitle(u"数据库恢复导入"_s);
    lvMain = new QTreeWidget;
    lvMain->setObjectName(u"lvMain"_s);
    lvMain->setRootIsDecorated(false);
    lvMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMain->setHeaderLabels({u"序号"_s, u"数据文件"_s, u"文件大小"_s, u"记录情况"_s});
    lvMain->header()->setStretchLastSection(false);
    lvMain->setColumnWidth(colNo, 50);
    lvMain->setColumnWidth(colFile, 300);
    lvMain->setColumnWidth(colSize, 70);
    lvMain->setColumnWidth(colData, 180);
    lvMain->headerItem()->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
    lvMain->headerItem()->setTextAlignment(colData, Qt::AlignCenter);
    // Alternate shading in place of grid lines: a style sheet on the rows would paint the selected row
    // without its highlight.
    lvMain->setAlternatingRowColors(true);
    lvMain->setFixedSize(620, 320);
    ContentLayout()->addWidget(lvMain);
    btnOK->setText(u"立即恢复导入"_s);
    btnSelectOtherFile =
        new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), u"选择其它数据文件"_s);
    btnSelectOtherFile->setObjectName(u"btnSelectOtherFile"_s);
    ButtonLayout()->insertWidget(0, btnSelectOtherFile);
    tmrRemoveEmpty.setSingleShot(true);
    tmrRemoveEmpty.setInterval(RemoveEmptyDelayMs);
    connect(&tmrRemoveEmpty, &QTimer::timeout, this, &TDlgDatabaseBackupList::RemoveEmptyBackups);
    connect(lvMain->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TDlgDatabaseBackupList::ExamineVisibleRows);
    connect(lvMain, &QTreeWidget::itemDoubleClicked, btnOK, &QPushButton::click);
    connect(btnSelectOtherFile, &QPushButton::clicked, this, &TDlgDatabaseBackupList::SelectOtherFile);
}

void TDlgDatabaseBackupList::showEvent(QShowEvent* AEvent) {
    TBaseDlgMod::showEvent(AEvent);
    // Filled once only, even if the dialog is shown again.
    if (!FFilled) FillList();
    FFilled = true;
    // The rows have their places once the list is laid out.
    QTimer::singleShot(0, this, &TDlgDatabaseBackupList::ExamineVisibleRows);
}

void TDlgDatabaseBackupList::FillList() {
    QStringList scanned;
    for (const QString& root : FBakRootDirs) {
        // Roots that differ only in case, or repeat, are scanned once; with roots "D:\bak\",
        // "d:\BAK\", only the first is scanned.
        if (scanned.contains(root, Qt::CaseInsensitive)) continue;
        scanned << root;
        FBakFileMan.ScanBakFiles(root);
    }
    // Sorted before rows are made, so each row's stored index follows the sorted order.
    FBakFileMan.SortByDateTime_DESC();
    for (int i = 0; i < FBakFileMan.Count(); ++i) {
        const TMyBakFile& file = FBakFileMan.Item(i);
        auto* row = new QTreeWidgetItem(lvMain);
        row->setData(colNo, FileIndexRole, i);
        row->setText(colFile, file.ListName());
        row->setText(colSize, TBakFile::FileSizeText(file.FileSize));
        row->setTextAlignment(colSize, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(colData, Qt::AlignCenter);
    }
    Renumber();
    // The first row is the newest backup.
    if (lvMain->topLevelItemCount() > 0) lvMain->setCurrentItem(lvMain->topLevelItem(0));
}

TMyBakFile* TDlgDatabaseBackupList::FileOf(const QTreeWidgetItem* ARow) const {
    // A null row gives null; otherwise the row's stored index picks the file.
    return ARow ? &FBakFileMan.Item(ARow->data(colNo, FileIndexRole).toInt()) : nullptr;
}

// A row counts as drawn once it lies in the list's visible area.
void TDlgDatabaseBackupList::ExamineVisibleRows() {
    const QRect visible = lvMain->viewport()->rect();
    bool examined = false;
    for (int i = 0; i < lvMain->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvMain->topLevelItem(i);
        TMyBakFile* file = FileOf(row);
        // Files already examined and rows outside the viewport are skipped, so each file is opened
        // at most once.
        if (file->IsLoaded || !lvMain->visualItemRect(row).intersects(visible)) continue;
        file->ReadDatabaseInfo();
        DisplayDataInfo(row, *file);
        examined = true;
    }
    // Restarting the single-shot timer on each examination delays removal until examining stops
    // for RemoveEmptyDelayMs.
    if (examined) tmrRemoveEmpty.start();
}

void TDlgDatabaseBackupList::DisplayDataInfo(QTreeWidgetItem* ARow, const TMyBakFile& AFile) {
    ARow->setIcon(colNo, style()->standardIcon(AFile.IsValidDataBase ? QStyle::SP_DialogApplyButton
                                                                     : QStyle::SP_MessageBoxCritical));
    ARow->setText(colData, AFile.DataInfoText());
}

void TDlgDatabaseBackupList::RemoveEmptyBackups() {
    for (int i = lvMain->topLevelItemCount() - 1; i >= 0; --i) {
        // Walking from the end keeps the indices of rows not yet visited. Unexamined files never
        // count as empty.
        if (FileOf(lvMain->topLevelItem(i))->IsEmptyBackup()) delete lvMain->takeTopLevelItem(i);
    }
    Renumber();
    QTreeWidgetItem* current = lvMain->currentItem();
    // When the current row was removed or is not selected, selection falls back to the first row.
    if ((!current || !current->isSelected()) && lvMain->topLevelItemCount() > 0)
        lvMain->setCurrentItem(lvMain->topLevelItem(0));
    // Rows that moved up into view are examined in turn.
    ExamineVisibleRows();
}

void TDlgDatabaseBackupList::Renumber() {
    for (int i = 0; i < lvMain->topLevelItemCount(); ++i)
        lvMain->topLevelItem(i)->setText(colNo, QString::number(i + 1));
}

void TDlgDatabaseBackupList::btnOKClick() {
    const TMyBakFile* file = FileOf(lvMain->currentItem());
    // A current row that is not selected does not count as a choice.
    if (!file || !lvMain->currentItem()->isSelected()) {
        MsgBox->Show(this, u"请先选择一个数据文件！"_s, MB_ICONERROR, QString());
        return;
    }
    // An unexamined file is refused as well as an invalid one.
    if (!file->IsLoaded || !file->IsValidDataBase) {
        MsgBox->Show(this, u"这是一个无效的数据文件，请先选择一个有效数据文件！"_s, MB_ICONERROR, QString());
        return;
    }
    FSelectedBakFilePath = file->FullPath;
    accept();
}

void TDlgDatabaseBackupList::SelectOtherFile() {
    QFileDialog dialog(this, u"选择数据库备份文件"_s, TSys::BakParentDir_D(), u"All Files(*.*)"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (TModalRunner::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    // A restorer is made here only to compare the path with the working database.
    if (TDatabaseRestore(*Sys, *AnyDB).IsWorkingDatabase(path)) {
        MsgBox->Show(this, u"不能从当前数据库恢复到当前数据库！请重新选择。"_s, MB_ICONERROR, QString());
        return;
    }
    // Tested on a copy, so the chosen file itself is not written.
    if (!TMyBakFile::IsValidBackup(path)) {
        MsgBox->Show(this, u"无效的的备份数据库，无法导入数据！"_s, MB_ICONERROR, QString());
        return;
    }
    FSelectedBakFilePath = path;
    accept();
}
