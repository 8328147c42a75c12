#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class QTreeWidget;

// The frame of a settings window: its pages stand as a tree on the left and one page at a time shows
// on the right, with "确 定" and "取 消" below.
class TBaseDlgSetting : public QDialog {
    Q_OBJECT
public:
    explicit TBaseDlgSetting(QWidget* AParent = nullptr);

    QWidget* pnlMain;
    QTreeWidget* tvMenu;
    QTabWidget* PageControlMain;
    QWidget* pnlOKCancel;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    // Builds the tree from the pages added by then, fully open, on its first page.
    void BuildPageTree();
    virtual void btnOKClick() { accept(); }

private:
    void ShowPageOfNode();
};
