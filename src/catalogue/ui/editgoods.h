#pragma once

#include <memory>

#include "widgets/baseeditform.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class TtvGoodsType_Helper;

// The goods the salon sells with their type, unit, price and the seller's commission, narrowed by the
// goods-type tree.
class TEditGoods : public TBaseEditForm {
    Q_OBJECT
public:
    explicit TEditGoods(QWidget* AParent = nullptr);
    ~TEditGoods() override;

    QTreeWidget* tvGoodsType;
    QLineEdit* EditGoodsName;
    QComboBox* cboGoodsType;
    QComboBox* cboGoodsUnit;
    QLineEdit* EditOutPrice;
    QLineEdit* EditCommission;

protected:
    void FillLists() override;
    void NewRowDefaults() override;
    QString DeleteQuestion() override;
    bool StoreEntries() override;
    // A saved goods item's type gets its node in the tree at once.
    bool btnOKClick() override;

private:
    void CreateDetailControls();

    std::unique_ptr<TtvGoodsType_Helper> FGoodsTypeHelper;
};
