#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "data/entityinfolist.h"
#include "model/entities.h"

// Whether a special discount names a service category or a goods category. A stored text may carry any
// other number, which is kept as it is.
enum TTypeKind : int { tkService = 0, tkGoods = 1 };

// A level's own rates for one service or goods category, replacing the level's general rates there.
// The level editor's list row (FListItem, Display) is kept by the editor's window, not here.
class TSpecialDiscount {
public:
    TTypeKind TypeKind = tkService;
    QString TypeName;      // the category, as in ServiceType or GoodsType
    double Discount1 = 1;  // when the card has money
    double Discount2 = 1;  // when the card has none

    // "服务\" or "商品\" followed by the category; the category alone for any other kind.
    QString TypeKindName() const;
    // Kind from the text's beginning ("商品" goods, anything else service), category after the first "\".
    void SetTypeKindName(const QString& AValue);
};

// A level's special discounts in entry order; owns them. The editor's list view (FListView, DisplayList)
// is kept by the editor's window, not here.
class TSpecialDiscountList {
public:
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TSpecialDiscount* operator[](int AIndex) const { return FItems[size_t(AIndex)].get(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    TSpecialDiscount* AddNew();
    void Delete(int AIndex) { FItems.erase(FItems.begin() + AIndex); }
    void Clear() { FItems.clear(); }

    // The first entry of that kind whose category matches in any letter case; nullptr when none.
    TSpecialDiscount* Find(TTypeKind ATypeKind, const QString& ATypeName) const;
    TSpecialDiscount* Find_ByServiceType(const QString& ATypeName) const {
        return Find(tkService, ATypeName);
    }
    TSpecialDiscount* Find_ByGoodsType(const QString& ATypeName) const { return Find(tkGoods, ATypeName); }
    // The first entry whose display name (TypeKindName) matches in any letter case; nullptr when none.
    TSpecialDiscount* Find_ByKindName(const QString& AKindName) const;

    // The stored text: one line "kind,category=rate1,rate2" per entry (rates with two decimals), each
    // line ending with CR LF; the empty text for no entries.
    QString DiscountTexts() const;
    // Reads the stored text into the list without emptying it first: a line whose kind and category
    // match an entry updates that entry in place, any other line appends one. Unreadable rates are 1.00.
    void SetDiscountTexts(const QString& AValue);

private:
    std::vector<std::unique_ptr<TSpecialDiscount>> FItems;
};

// A member level: its general rates and its special discounts (read from SpecialDiscountTexts on load).
class TMemberLevel : public TEntity_MemberLevel {
    ENTITY_CLASS_INFO(TMemberLevel, TEntity_MemberLevel)

    TSpecialDiscountList& SpecialDiscountList() { return FSpecialDiscountList; }
    const TSpecialDiscountList& SpecialDiscountList() const { return FSpecialDiscountList; }

private:
    TSpecialDiscountList FSpecialDiscountList;
};

// The member levels, ordered by name.
class TMemberLevelList : public TMyEntityInfoList<TMemberLevel> {
public:
    // Replaces the levels by the rows of t_Member_Level and reads each level's special discounts.
    void LoadFromDB(TAnyDB& ADB);
    // Members name their level; the first level whose name matches in any letter case, nullptr when none.
    TMemberLevel* FindByName(const QString& AMemberLevelName) const;
};

// The member levels, loaded at every refresh of the main window.
extern TMemberLevelList* MemberLevelList;
