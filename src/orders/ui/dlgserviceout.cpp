/*
 * Sets up the shared quantity dialog with service captions and binds it to a service row's
 * ServiceName and ServicePrice fields.
 */
#include "orders/ui/dlgserviceout.h"

using namespace Qt::StringLiterals;

TDlgServiceOut::TDlgServiceOut(QWidget* AParent)
    : TDlgOutQty(u"点单"_s, u"点单"_s, u"服务项目"_s, u"数量"_s, AParent), EditServiceName(NameEdit()) {
    setObjectName(u"DlgServiceOut"_s);
}

void TDlgServiceOut::BindService(const TDataSet& ADataSet) {
    Bind(ADataSet, u"ServiceName"_s, u"ServicePrice"_s);
}
