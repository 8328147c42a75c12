#pragma once

#include <memory>

#include "catalogue/ui/editcatalogueitems.h"

class TtvServiceType_Helper;

// The services of the salon with their type, unit, price and technician's commission, narrowed by the
// service-type tree.
class TEditService : public TEditCatalogueItems {
    Q_OBJECT
public:
    explicit TEditService(QWidget* AParent = nullptr);
    ~TEditService() override;

protected:
    void OpenByType() override;
    TtvType_Helper& TypeHelper() override;

private:
    std::unique_ptr<TtvServiceType_Helper> FServiceTypeHelper;
};
