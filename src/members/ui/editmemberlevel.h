#pragma once

#include "model/memberlevel.h"
#include "widgets/baseeditform.h"

class QComboBox;
class QMenu;
class QPushButton;
class QTreeWidget;

// The member levels with their four discount rates and their special rates for single service or
// goods types.
class TEditMemberLevel : public TBaseEditForm {
    Q_OBJECT
public:
    explicit TEditMemberLevel(QWidget* AParent = nullptr);

    QComboBox* cboMemberLevelName;
    QComboBox* cboServiceDiscount1;
    QComboBox* cboServiceDiscount2;
    QComboBox* cboGoodsDiscount1;
    QComboBox* cboGoodsDiscount2;
    QTreeWidget* lvSpecialDiscount;
    QPushButton* btnSpecialAdd;
    QPushButton* btnSpecialModify;
    QPushButton* btnSpecialDelete;
    // One entry per service and goods type; each adds a special rate for its type.
    QMenu* PopupMenuType;

    const TSpecialDiscountList& SpecialDiscountList() const { return FSpecialDiscountList; }

    void ShowDetailPanel(TEditCommand AEditCommand) override;

protected:
    void NewRowDefaults() override;
    // Asks about unusual rates and writes the special rates into the row.
    bool StoreEntries() override;
    // A level that cards carry stays.
    void btnDeleteClick() override;

private:
    static QComboBox* NewRateBox();
    void CreateDetailControls();
    QWidget* NewRateGroup(const QString& ATitle, QComboBox* AWithMoney, QComboBox* AWithout);
    QWidget* NewSpecialDiscountPanel();
    void AddCalculatedColumns();
    void BuildTypeMenu();

    void btnSpecialAddClick();
    void AddSpecialDiscount(const QString& ATypeKindName);
    void btnSpecialModifyClick();
    void btnSpecialDeleteClick();
    void DisplaySpecialDiscounts(int ASelectedRow);
    // The confirmation AQuestion, if any, answered Yes.
    bool Confirmed(const QString& AQuestion, const QString& ACaption);

    TSpecialDiscountList FSpecialDiscountList;
};
