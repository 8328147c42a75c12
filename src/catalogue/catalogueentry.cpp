/*
 * Holds the input rules of the catalogue editors. They bound typed money, refuse a commission
 * above the price, make bracket characters plain, merge drop-down suggestions, and count the open
 * orders that name an item before it is deleted.
 */
#include "catalogue/catalogueentry.h"

#include "core/format.h"
#include "data/anydb.h"

using namespace Qt::StringLiterals;

TTypedNumber TCatalogueEntry::ReadMoney(const QString& AText, const QString& ABoxName) {
    return ReadTypedAmount(AText, ABoxName, MaxMoney);
}

QString TCatalogueEntry::CommissionRefusal(double APrice, double ACommission, const QString& APriceLabel) {
    // An equal commission passes. For example, a commission of 50 with a price of 50 gives no
    // refusal, but 50.01 does.
    if (ACommission <= APrice) return {};
    return Format(u"“技师提成”不能高于“%s”！"_s, {APriceLabel});
}

QString TCatalogueEntry::PlainBrackets(const QString& AName) {
    QString result = AName;
    // Each bracket is swapped one for one, so the length stays the same; for example, "洗发（大）"
    // becomes "洗发(大)".
    result.replace(u'（', u'(').replace(u'〔', u'(').replace(u'）', u')').replace(u'〕', u')');
    return result;
}

QStringList TCatalogueEntry::Suggestions(const QStringList& AInUse, const QStringList& AUsual) {
    QStringList result;
    // In-use values come first, so their spelling wins: "bottle" in use and "Bottle" among the
    // usual values give only "bottle". A blank value is left out, but a value with padding keeps
    // its blanks.
    for (const QString& value : AInUse + AUsual) {
        if (!value.trimmed().isEmpty() && !result.contains(value, Qt::CaseInsensitive)) result << value;
    }
    return result;
}

int TCatalogueEntry::OpenOrdersUsing(TAnyDB& ADB, const QString& ALineTable, const QString& ANameField,
                                     const QString& AName) {
    // Only orders without a CashDateTime count, and an order with several matching lines counts
    // once. The table and field names go into the SQL text, while the item name is bound as a
    // parameter.
    return ADB.DoSelect_ScalarInt(
        Format(u"select count(distinct o.OrderID) from t_Order o join %s l on l.OrderID=o.OrderID "
               u"where o.CashDateTime is null and upper(l.%s)=upper(:AName)"_s,
               {ALineTable, ANameField}),
        u"AName"_s, AName);
}

QString TCatalogueEntry::DeleteQuestion(int AOpenOrders) {
    const QString question = u"真的要删除吗？"_s;
    // A count of zero or below asks the bare question.
    if (AOpenOrders <= 0) return question;
    return Format(u"还有%d张未结账的单子用到它（单子上的名称和价格不变）。\r\n\r\n"_s, {AOpenOrders}) +
           question;
}
