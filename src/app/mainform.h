#pragma once

#include <QMainWindow>

#include "model/applicationsys.h"

class QLabel;
class QPushButton;
class QSplitter;
class QTreeWidget;

// The main window: banner on top, navigation tree on the left, toolbar and open-order list on the right.
// It is the only window that stays open; everything else is a modal dialog opened from here.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 700;
    static constexpr int MinimumHeight = 550;

    TMainForm();
    ~TMainForm() override;

    // The start-up sequence. False when the program must end without showing this window.
    bool FormCreate();

    QWidget* layoutTop;
    QLabel* WebBrowser1;
    QSplitter* splitter;
    QWidget* layoutLeft;
    QTreeWidget* tvMenu;
    QWidget* layoutClient;
    QWidget* pnlToolbar;
    QPushButton* btnNewOrder;
    QPushButton* btnModifyOrder;
    QPushButton* btnCheckOut;
    QPushButton* btnRefresh;
    QPushButton* btnAccessWeb1;
    QPushButton* btnAccessWeb2;
    QPushButton* btnUpdate;
    QTreeWidget* lvOrder;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void BuildLayout();
    QWidget* BuildBanner();
    QWidget* BuildToolbar();
    QPushButton* AddToolButton(const QString& ACaption, const QString& AName);
    void ApplyPlacement(const TFormPlacement& APlacement);
    void SavePosition();
    void RepaintChildren();
    void HideControls();

    bool FRegIsLoaded = false;
};
