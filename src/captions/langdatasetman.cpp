#include "captions/langdatasetman.h"

#include <algorithm>

namespace {

bool IsDigitsOnly(QStringView AText) {
    return std::all_of(AText.begin(), AText.end(),
                       [](QChar AChar) { return AChar >= u'0' && AChar <= u'9'; });
}

}  // namespace

void TLangDataSetMan::TranslateDataSet(TDataSet& ADataSet, const QString& ADataSetName) const {
    if (const TLangDataSet* section = FindDataSet(ADataSetName)) section->TranslateDataSet(ADataSet);
}

void TLangDataSetMan::AddEntry(const QStringList& AParts) {
    if (AParts.size() < 4) return;
    TLangField field;
    field.FieldName = AParts[0];
    field.DisplayLabel = AParts[1];
    // An empty third part counts as a width (of 0), so ",," still takes its alignment from the fourth part.
    const bool widthFirst = IsDigitsOnly(AParts[2]);
    field.Width = ParseWidth(AParts[widthFirst ? 2 : 3]);
    field.Alignment = ParseAlignment(AParts[widthFirst ? 3 : 2]);
    if (AParts.size() == 5) field.DisplayFormat = AParts[4];
    Current().Fields << field;
}
