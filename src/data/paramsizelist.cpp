/*
 * Keeps a program-wide table of byte limits for string parameters, filled by InitParamSizeList,
 * and cuts over-long values to those limits before they are assigned.
 */
#include "data/paramsizelist.h"

#include "core/ansi.h"
#include "data/anyfieldparam.h"

using namespace Qt::StringLiterals;

int TParamSizeList::SizeOf(const QString& AParamName) const {
    // Every row is tried without a prefix before any with "A", so an exact name wins; "ACardNo"
    // and "A_CardNo" both find CardNo's 10.
    for (const QString& prefix : {QString(), u"A"_s, u"A_"_s}) {
        for (const TParamSize& row : FList) {
            if ((prefix + row.ParamName).compare(AParamName, Qt::CaseInsensitive) == 0) return row.ParamSize;
        }
    }
    return -1;
}

TParamSizeList& ParamSizeList() {
    // Built on first use and shared by every caller.
    static TParamSizeList list;
    return list;
}

void InitParamSizeList() {
    TParamSizeList& list = ParamSizeList();
    // Clearing first keeps a repeated initialisation from adding duplicate rows.
    list.Clear();
    list.Add(u"CardNo"_s, 10);
    list.Add(u"CardCode"_s, 20);
    list.Add(u"MemberName"_s, 20);
    list.Add(u"MemberLevelName"_s, 20);
    list.Add(u"MobileNumber"_s, 20);
    list.Add(u"IdentityCardType"_s, 15);
    list.Add(u"IdentityCardNumber"_s, 20);
}

void SetParamString_Limited(TAnyFieldParam& AParam, const QString& S) {
    AParam.VariantValue = S;
    const int size = ParamSizeList().SizeOf(AParam.ParamName);
    // Values of unlisted names, and values that fit, stay as given.
    if (size < 0 || Ansi::ByteLength(S) <= size) return;
    if (S.endsWith(u'%'))
        AParam.VariantValue = Ansi::LeftBytes(S, size - 1) + u'%';
    else
        AParam.VariantValue = Ansi::LeftBytes(S, size);
}
