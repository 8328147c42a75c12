/*
 * Keeps each member level's special discounts per service or goods category and converts them to
 * and from the level's stored text. TSpecialDiscount holds one category's two rates and builds its
 * display name; TSpecialDiscountList owns the entries and finds them by kind and category or by
 * display name. TMemberLevelList loads the levels ordered by name and then parses each level's
 * SpecialDiscountTexts into that level's list.
 */
#include "model/memberlevel.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <utility>

#include "core/format.h"

using namespace Qt::StringLiterals;

TMemberLevelList* MemberLevelList = nullptr;

namespace {

// Display-name prefixes for the two kinds: TypeKindName writes them and SetTypeKindName reads them
// back in any letter case.
const QString ServicePrefix = u"服务"_s;
const QString GoodsPrefix = u"商品"_s;

// The parts of a line before and after its first "="; both empty when there is none.
std::pair<QString, QString> SplitAtEquals(const QString& ALine) {
    const qsizetype at = ALine.indexOf(u'=');
    if (at < 0) return {};
    return {ALine.left(at), ALine.mid(at + 1)};
}

// The parts of APart before and after its first ","; without one, all of it and an empty part, so that
// "1,X=0.9" has rate 1 "0.9" and no rate 2.
std::pair<QString, QString> SplitAtComma(const QString& APart) {
    const qsizetype at = APart.indexOf(u',');
    if (at < 0) return {APart, QString()};
    return {APart.left(at), APart.mid(at + 1)};
}

// A stored rate: its number, 1.00 (no discount) when the text is not one.
double ReadRate(const QString& AText) {
    bool ok = false;
    const double value = AText.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 1;
}

}  // namespace

// A kind other than the two, as read from stored text, gets no prefix and falls through to the
// bare category.
QString TSpecialDiscount::TypeKindName() const {
    switch (TypeKind) {
        case tkService:
            return ServicePrefix + u'\\' + TypeName;
        case tkGoods:
            return GoodsPrefix + u'\\' + TypeName;
    }
    return TypeName;
}

void TSpecialDiscount::SetTypeKindName(const QString& AValue) {
    // Every text starts as a service, and the goods test runs last, so a goods prefix decides.
    // "商品\Hands" gives goods and "Hands"; "Hands" alone gives a service with an empty category,
    // since it has no "\".
    TypeKind = tkService;
    if (AValue.startsWith(ServicePrefix, Qt::CaseInsensitive)) TypeKind = tkService;
    if (AValue.startsWith(GoodsPrefix, Qt::CaseInsensitive)) TypeKind = tkGoods;
    const qsizetype at = AValue.indexOf(u'\\');
    TypeName = at < 0 ? QString() : AValue.mid(at + 1);
}

TSpecialDiscount* TSpecialDiscountList::AddNew() {
    FItems.push_back(std::make_unique<TSpecialDiscount>());
    return FItems.back().get();
}

TSpecialDiscount* TSpecialDiscountList::Find(TTypeKind ATypeKind, const QString& ATypeName) const {
    for (const auto& entry : FItems) {
        if (entry->TypeKind == ATypeKind && entry->TypeName.compare(ATypeName, Qt::CaseInsensitive) == 0)
            return entry.get();
    }
    return nullptr;
}

TSpecialDiscount* TSpecialDiscountList::Find_ByKindName(const QString& AKindName) const {
    for (const auto& entry : FItems) {
        if (entry->TypeKindName().compare(AKindName, Qt::CaseInsensitive) == 0) return entry.get();
    }
    return nullptr;
}

QString TSpecialDiscountList::DiscountTexts() const {
    QString text;
    for (const auto& entry : FItems) {
        text += Format(u"%d,%s=%f,%f"_s,
                       {int(entry->TypeKind), entry->TypeName, entry->Discount1, entry->Discount2}) +
                u"\r\n"_s;
    }
    return text;
}

void TSpecialDiscountList::SetDiscountTexts(const QString& AValue) {
    // Static, so the pattern is built once; CR LF is tried first, so it counts as one line end
    // rather than two.
    static const QRegularExpression lineEnd(u"\r\n|\n|\r"_s);
    QStringList lines = AValue.split(lineEnd);
    // A text ending with a line end has no line after it.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : std::as_const(lines)) {
        const auto [left, right] = SplitAtEquals(line);
        const auto [kindText, name] = SplitAtComma(left);
        const auto [rate1Text, rate2Text] = SplitAtComma(right);
        // An unreadable or missing kind counts as service (0), so a line without "=" gives kind 0,
        // an empty category and both rates 1.
        bool ok = false;
        int kind = kindText.toInt(&ok);
        if (!ok) kind = 0;

        // An existing entry is updated in place; a new one is held by created and appended only
        // after it is filled.
        TSpecialDiscount* entry = Find(TTypeKind(kind), name);
        const bool isNew = entry == nullptr;
        std::unique_ptr<TSpecialDiscount> created;
        if (isNew) {
            created = std::make_unique<TSpecialDiscount>();
            entry = created.get();
        }
        entry->TypeKind = TTypeKind(kind);
        entry->TypeName = name;
        // Rates are reset to 1 before reading, so "1,Nails=0.9" leaves Discount1 0.9 and Discount2
        // 1, even for an entry that had another rate 2.
        entry->Discount1 = 1;
        entry->Discount2 = 1;
        if (!rate1Text.isEmpty()) entry->Discount1 = ReadRate(rate1Text);
        if (!rate2Text.isEmpty()) entry->Discount2 = ReadRate(rate2Text);
        if (isNew) FItems.push_back(std::move(created));
    }
}

void TMemberLevelList::LoadFromDB(TAnyDB& ADB) {
    LoadAllRecordsBySQL(ADB, u"select * from t_Member_Level Order By MemberLevelName"_s);
    for (const auto& level : *this)
        level->SpecialDiscountList().SetDiscountTexts(level->SpecialDiscountTexts);
}

TMemberLevel* TMemberLevelList::FindByName(const QString& AMemberLevelName) const {
    for (const auto& level : *this) {
        if (level->MemberLevelName.compare(AMemberLevelName, Qt::CaseInsensitive) == 0) return level.get();
    }
    return nullptr;
}
