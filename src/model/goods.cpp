/*
 * Loads the goods catalogue from t_Goods sorted by category and then name, finds goods by name in
 * any letter case, and collects the distinct categories through AddDistinctCategory.
 */
#include "model/goods.h"

#include "model/categories.h"

using namespace Qt::StringLiterals;

TGoodsList* GoodsList = nullptr;

void TGoodsList::LoadFromDB(TAnyDB& ADB) {
    LoadAllRecordsBySQL(ADB, u"select * from t_Goods Order By GoodsType,GoodsName"_s);
}

TGoods* TGoodsList::FindGoodsByName(const QString& AName) const {
    for (const auto& goods : *this) {
        if (goods->GoodsName.compare(AName, Qt::CaseInsensitive) == 0) return goods.get();
    }
    return nullptr;
}

QStringList TGoodsList::PickGoodsTypeList() const {
    QStringList types;
    // Goods come in the query's category order, so the categories come out in that order too.
    for (const auto& goods : *this) AddDistinctCategory(types, goods->GoodsType);
    return types;
}
