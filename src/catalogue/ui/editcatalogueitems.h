#pragma once

#include <optional>

#include "widgets/baseeditform.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class TtvType_Helper;

// What tells the service editor and the goods editor apart.
struct TCatalogueItemsForm {
    QString ModuleName;
    QString Table;
    QStringList Columns;
    QString SelectSQL;
    QString CaptionSection;
    QString GroupTitle;
    QString NameField;
    QString NameLabel;
    QString TypeField;
    QString UnitField;
    QString PriceField;
    QString PriceLabel;
    QStringList UsualTypes;
    QStringList UsualUnits;
    QStringList ZeroFields;  // the numbers of a new item
    QString LineTable;       // the order lines that name items
};

// The frame of the service and goods editors: a type tree beside the list, and the item's name, type,
// unit, price and technician's commission in the detail form.
class TEditCatalogueItems : public TBaseEditForm {
    Q_OBJECT
public:
    QTreeWidget* tvType;
    QLineEdit* EditName;
    QComboBox* cboType;
    QComboBox* cboUnit;
    QLineEdit* EditPrice;
    QLineEdit* EditCommission;

protected:
    TEditCatalogueItems(const TCatalogueItemsForm& AForm, QWidget* AParent);

    // Reads the list for the tree's "全部" node; the editor calls it once its tree is built.
    void OpenList();
    // Reads the list again for the selected node of the tree.
    virtual void OpenByType() = 0;
    virtual TtvType_Helper& TypeHelper() = 0;

    void FillLists() override;
    void NewRowDefaults() override;
    QString DeleteQuestion() override;
    bool StoreEntries() override;
    // The type tree follows every save and deletion: a new type gets its node at once, and a type no
    // item has any more loses it.
    bool btnOKClick() override;
    void btnDeleteClick() override;

private:
    void CreateDetailControls();
    QStringList StoredValues(const QString& AField) const;
    void FollowStoredTypes(const std::optional<QString>& AShownType);
    void ShowSelectedType();

    TCatalogueItemsForm FForm;
};
