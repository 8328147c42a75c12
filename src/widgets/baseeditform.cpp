/*
 * Frames a table editor as two panels in one dialog, with only one of them shown at a time: a list
 * of the table's rows with add, modify and delete, and a detail form for one pending row. Add or
 * modify makes FTable hold a pending row and shows the detail form, whose bound controls are
 * loaded from DataSetMain. "确定" writes the controls back, checks a new key and saves; "取消" drops
 * the row; either way the list returns. Escape and the close button in the detail form act as
 * "取消".
 */
#include "widgets/baseeditform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "catalogue/catalogueentry.h"
#include "core/format.h"
#include "core/messagesink.h"
#include "data/anydbfirebird.h"
#include "platform/ui/workarea.h"
#include "widgets/basedlg.h"
#include "widgets/datasettablemodel.h"
#include "widgets/msgbox.h"
#include "widgets/noskinlabel.h"

using namespace Qt::StringLiterals;

TBaseEditForm::TBaseEditForm(const QString& AModuleName, const QString& ATable, const QStringList& AColumns,
                             const QString& AKey, QWidget* AParent)
    : QDialog(AParent),
      FModuleName(AModuleName),
      FTable(*AnyDB, ATable, AColumns, AKey),
      DataSetMain(FTable.DataSet) {
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    CreateListPanel();
    CreateDetailPanel();
    layout->addWidget(pnlList);
    layout->addWidget(pnlDetail);
    // The dialog starts in list mode; InDetailMode reads this hidden flag.
    pnlDetail->hide();
}

TBaseEditForm::~TBaseEditForm() = default;

void TBaseEditForm::CreateListPanel() {
    pnlList = new QWidget;
    pnlList->setObjectName(u"pnlList"_s);
    pnlGrid = new QWidget;
    DBGrid1 = new QTableView;
    DBGrid1->setMinimumSize(560, 360);
    TDataSetTableModel::Attach(DBGrid1, &DataSetMain);
    auto* gridLayout = new QVBoxLayout(pnlGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(DBGrid1);

    pnlButtons = new QWidget;
    btnAdd = NewActionButton(u"增 加"_s);
    btnModify = NewActionButton(u"修 改"_s);
    btnDelete = NewActionButton(u"删 除"_s);
    auto* buttons = new QVBoxLayout(pnlButtons);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnModify);
    buttons->addWidget(btnDelete);
    buttons->addStretch();

    auto* row = new QHBoxLayout(pnlList);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(pnlGrid, 1);
    row->addWidget(pnlButtons);
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { btnModifyClick(); });
    // A double click on a row modifies it, just as "修 改" does.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
}

void TBaseEditForm::CreateDetailPanel() {
    pnlDetail = new QWidget;
    pnlDetail->setObjectName(u"pnlDetail"_s);
    PageControl2 = new QTabWidget;
    SheetDetail = new QWidget;
    PageControl2->addTab(SheetDetail, FModuleName);
    pnlOKCancel = new QWidget;
    btnOK = NewActionButton(u"确定"_s);
    btnCancel = NewActionButton(u"取消"_s);
    auto* buttons = new QHBoxLayout(pnlOKCancel);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* column = new QVBoxLayout(pnlDetail);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PageControl2, 1);
    column->addWidget(pnlOKCancel);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

bool TBaseEditForm::InDetailMode() const {
    // isHidden rather than isVisible, so the answer holds even before the dialog itself is shown.
    return !pnlDetail->isHidden();
}

void TBaseEditForm::OpenTable(const QString& ASelectSQL) {
    FTable.Open(ASelectSQL);
    ShowListPanel();
}

void TBaseEditForm::FitTo(QWidget* APanel) {
    // Each mode has the size its panel asks for, centred on the work area.
    const QSize size = APanel->sizeHint() + QSize(10, 10);
    setFixedSize(size);
    const QRect area = WorkArea();
    move(area.left() + (area.width() - size.width()) / 2,
         area.top() + int(std::lround((area.height() - size.height()) / 2.0)));
}

void TBaseEditForm::ShowListPanel() {
    pnlDetail->hide();
    pnlList->show();
    FitTo(pnlList);
    ShowListTitle();
    DBGrid1->setFocus();
}

void TBaseEditForm::ShowListTitle() {
    // With 12 rows the title is the module name followed by " [共12条记录]".
    setWindowTitle(FModuleName + Format(u" [共%d条记录]"_s, {DataSetMain.RecordCount()}));
}

void TBaseEditForm::ShowDetailPanel(TEditCommand AEditCommand) {
    EditCommand = AEditCommand;
    pnlList->hide();
    pnlDetail->show();
    FitTo(pnlDetail);
    // The key box is locked only while a row is modified: a line edit turns read-only, and any
    // other control is disabled.
    if (auto* edit = qobject_cast<QLineEdit*>(FKeyEdit))
        edit->setReadOnly(AEditCommand == TEditCommand::ecModify);
    else if (FKeyEdit)
        FKeyEdit->setEnabled(AEditCommand == TEditCommand::ecAdd);
    // The order is kept: lists first, as NewRowDefaults relies on them, then the defaults of a new
    // row, then Load copies the pending row into the bound controls.
    FillLists();
    if (AEditCommand == TEditCommand::ecAdd) NewRowDefaults();
    FBindings.Load(DataSetMain);
}

void TBaseEditForm::AddDetailRow(QGridLayout* AGrid, const QString& ALabel, QWidget* AControl,
                                 const QString& AAfter, bool AAfterIsNote) {
    // Each call appends a row below those already in the grid: the label in column 0, the control
    // in column 1, and the optional text in column 2.
    const int row = AGrid->rowCount();
    AGrid->addWidget(new QLabel(ALabel), row, 0, Qt::AlignRight | Qt::AlignTop);
    AGrid->addWidget(AControl, row, 1);
    if (AAfter.isEmpty()) return;
    AGrid->addWidget(AAfterIsNote ? new TNoSkinLabel(AAfter) : new QLabel(AAfter), row, 2);
}

void TBaseEditForm::SetSuggestions(QComboBox* ABox, const QStringList& AItems) {
    // Clearing first means that refilling before each detail show never adds the same items twice.
    ABox->clear();
    ABox->addItems(AItems);
}

void TBaseEditForm::BindMoney(QLineEdit* AEdit, const QString& AField, const QString& ALabel) {
    FBindings.BindNumber(AEdit, AField, ALabel, &TCatalogueEntry::ReadMoney, u"%g"_s);
}

bool TBaseEditForm::StoreEntries() {
    return FBindings.Store(DataSetMain, this);
}

void TBaseEditForm::ShowSaveFailed(const QString& ADatabaseError) {
    QString text = u"保存失败！数据重复 或者 数据不完整！"_s;
    if (!ADatabaseError.isEmpty()) text += u"\r\n\r\n"_s + ADatabaseError;
    MsgBox->Show(this, text, MB_ICONERROR, u"保存失败"_s);
}

void TBaseEditForm::btnAddClick() {
    // If Append fails, the form stays in list mode with nothing pending.
    if (!FTable.Append()) return;
    ShowDetailPanel(TEditCommand::ecAdd);
    setWindowTitle(FModuleName + u" [增加]"_s);
}

void TBaseEditForm::btnModifyClick() {
    if (!FTable.Edit()) return;
    ShowDetailPanel(TEditCommand::ecModify);
    setWindowTitle(FModuleName + u" [修改]"_s);
}

QString TBaseEditForm::DeleteQuestion() {
    return TCatalogueEntry::DeleteQuestion(0);
}

void TBaseEditForm::btnDeleteClick() {
    if (!DataSetMain.Active() || DataSetMain.IsEmpty()) return;
    if (MsgBox->Show(this, DeleteQuestion(), MB_ICONWARNING | MB_YESNO, QString()) != IDYES) return;
    if (!FTable.DeleteCurrent())
        MsgBox->Show(this, u"删除失败！\r\n"_s + AnyDB->LastErrorExplained(), MB_ICONERROR, QString());
    // The title is refreshed even after a failed delete, so the count follows the list.
    ShowListTitle();
}

bool TBaseEditForm::btnOKClick() {
    // A refused entry leaves the row pending and the detail form open; StoreEntries has already
    // said why.
    if (!StoreEntries()) return false;
    if (EditCommand == TEditCommand::ecAdd) {
        const QString name = DataSetMain.FieldByName(FTable.KeyField())->AsString();
        // Only a new row is checked here for an empty or already used key, before any write to the
        // database.
        if (name.isEmpty() || FTable.NameTaken(name)) {
            ShowSaveFailed(QString());
            return false;
        }
    }
    if (!FTable.Save()) {
        // On a database refusal the explained error is shown, and the row stays pending so it can
        // be corrected.
        ShowSaveFailed(AnyDB->LastErrorExplained());
        return false;
    }
    ShowListPanel();
    return true;
}

void TBaseEditForm::btnCancelClick() {
    // The pending row is dropped, whether it was added or modified, before the list returns.
    FTable.Cancel();
    ShowListPanel();
}

void TBaseEditForm::reject() {
    // Escape in the detail form only leaves it.
    if (InDetailMode())
        btnCancelClick();
    else
        QDialog::reject();
}

void TBaseEditForm::closeEvent(QCloseEvent* AEvent) {
    if (!InDetailMode()) {
        QDialog::closeEvent(AEvent);
        return;
    }
    // Closing in detail mode is refused and turned into a cancel, so the list shows again instead
    // of the dialog closing.
    AEvent->ignore();
    btnCancelClick();
}
