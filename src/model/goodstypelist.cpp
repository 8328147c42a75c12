#include "model/goodstypelist.h"

#include "model/goods.h"

void TGoodsTypeList::LoadFromGoodsList(const TGoodsList& AGoodsList) {
    QStringList::operator=(AGoodsList.PickGoodsTypeList());
}
