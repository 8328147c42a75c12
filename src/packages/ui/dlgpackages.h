#pragma once

#include <QList>

#include "packages/package.h"
#include "widgets/basedlgclose.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TServiceList;

// "次卡设置": the owner's catalogue of packages. The list on the left holds the packages; the package shown
// on the right is the list's current one, or a new one after "新增". A saved package is on sale at once.
class TDlgPackages : public TBaseDlgClose {
    Q_OBJECT
public:
    TDlgPackages(const TServiceList& AServices, QWidget* AParent = nullptr);

    QListWidget* lstPackages;
    QLineEdit* EditName;
    QLineEdit* EditPrice;
    QLineEdit* EditValidDays;
    QLineEdit* EditSharedUses;
    // One row per service of the catalogue: ticked when the package gives it, with its uses.
    QTableWidget* tblItems;
    QPushButton* btnNew;
    QPushButton* btnSave;
    QPushButton* btnDelete;

    // Column of tblItems.
    enum { colService, colUses };

    void NewPackage();
    void SavePackage();
    void DeletePackage();

private:
    QWidget* NewEditPanel();
    // Reads the catalogue and shows the package with AKeepID, or the first.
    void LoadCatalogue(int AKeepID);
    void ShowPackage(const TPackage& APackage);
    void ShowCurrentRow();
    TTypedPackage Typed() const;

    const TServiceList& FServices;
    QList<TPackage> FCatalogue;
    TPackage FShown;
};
