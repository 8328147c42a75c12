#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "data/edittable.h"
#include "widgets/fieldbindings.h"
#include "widgets/suggestionbox.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

enum class TEditCommand { ecAdd, ecModify };

// The frame of the table editors: a list of every row of one table with "增 加", "修 改" and "删 除",
// and a detail form for one row with "确定" and "取消". Each editor derives from it, puts its controls on
// SheetDetail, binds them to their columns and adds its defaults and checks.
class TBaseEditForm : public QDialog {
    Q_OBJECT
    // First, as DataSetMain refers into it.
    QString FModuleName;
    TEditTable FTable;

public:
    ~TBaseEditForm() override;

    QWidget* pnlList;
    QWidget* pnlButtons;
    QPushButton* btnAdd;
    QPushButton* btnModify;
    QPushButton* btnDelete;
    QWidget* pnlGrid;
    QTableView* DBGrid1;
    QWidget* pnlDetail;
    QTabWidget* PageControl2;
    QWidget* SheetDetail;
    QWidget* pnlOKCancel;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TLiveDataSet& DataSetMain;
    TEditCommand EditCommand = TEditCommand::ecAdd;

    const QString& ModuleName() const { return FModuleName; }
    bool InDetailMode() const;

    virtual void ShowDetailPanel(TEditCommand AEditCommand);
    virtual void ShowListPanel();

protected:
    TBaseEditForm(const QString& AModuleName, const QString& ATable, const QStringList& AColumns,
                  const QString& AKey, QWidget* AParent = nullptr);

    TEditTable& Table() { return FTable; }
    // Reads the table with ASelectSQL and shows the list; an editor calls it once its controls exist.
    void OpenTable(const QString& ASelectSQL);
    // The list title: the module name and the number of rows the list shows now.
    void ShowListTitle();

    // Detail controls bound to the row's columns: filled when the detail form shows, written back on
    // "确定".
    TFieldBindings& Bindings() { return FBindings; }
    void BindMoney(QLineEdit* AEdit, const QString& AField, const QString& ALabel);
    // A row of a detail form: the label, the box, and after it a unit or, as a green note, a hint.
    static void AddDetailRow(QGridLayout* AGrid, const QString& ALabel, QWidget* AControl,
                             const QString& AAfter = {}, bool AAfterIsNote = false);
    static void SetSuggestions(QComboBox* ABox, const QStringList& AItems);
    // The box of the row's key: read-only while a row is modified.
    void SetKeyEdit(QWidget* AControl) { FKeyEdit = AControl; }

    // Fills the drop-down lists of the detail form before it shows a row.
    virtual void FillLists() {}
    // Values of a new row besides the empty ones; the lists are filled by then.
    virtual void NewRowDefaults() {}
    virtual QString DeleteQuestion();
    // Writes the bound controls into the pending row; false (after saying why) when one is refused.
    virtual bool StoreEntries();

    virtual void btnAddClick();
    virtual void btnModifyClick();
    virtual void btnDeleteClick();
    // Saves the pending row; false when it stays pending in the detail form.
    virtual bool btnOKClick();
    virtual void btnCancelClick();

    void reject() override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void CreateListPanel();
    void CreateDetailPanel();
    void FitTo(QWidget* APanel);
    void ShowSaveFailed(const QString& ADatabaseError);

    TFieldBindings FBindings;
    QWidget* FKeyEdit = nullptr;
};
