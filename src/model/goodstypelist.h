#pragma once

#include <QStringList>

class TGoodsList;

// The goods categories that the category tree shows, kept for the whole run.
class TGoodsTypeList : public QStringList {
public:
    // Replaces the content by the distinct categories of AGoodsList.
    void LoadFromGoodsList(const TGoodsList& AGoodsList);
};

// The goods types, made from GoodsList at every refresh of the main window.
extern TGoodsTypeList* GoodsTypeList;
