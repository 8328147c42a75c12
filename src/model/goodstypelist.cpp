/*
 * Fills the category list with the goods catalogue's distinct categories, replacing what it held.
 */
#include "model/goodstypelist.h"

#include "model/goods.h"

TGoodsTypeList* GoodsTypeList = nullptr;

void TGoodsTypeList::LoadFromGoodsList(const TGoodsList& AGoodsList) {
    QStringList::operator=(AGoodsList.PickGoodsTypeList());
}
