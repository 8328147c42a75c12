#pragma once

#include <memory>

#include "widgets/baseeditform.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class TtvServiceType_Helper;

// The services of the salon with their type, unit, price and technician's commission, narrowed by the
// service-type tree.
class TEditService : public TBaseEditForm {
    Q_OBJECT
public:
    explicit TEditService(QWidget* AParent = nullptr);
    ~TEditService() override;

    QTreeWidget* tvServiceType;
    QLineEdit* EditServiceName;
    QComboBox* cboServiceType;
    QComboBox* cboServiceUnit;
    QLineEdit* EditServicePrice;
    QLineEdit* EditCommission;

protected:
    void FillLists() override;
    void NewRowDefaults() override;
    QString DeleteQuestion() override;

private:
    void CreateDetailControls();

    std::unique_ptr<TtvServiceType_Helper> FServiceTypeHelper;
};
