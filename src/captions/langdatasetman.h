#pragma once

#include "captions/langdataset.h"
#include "captions/langsectiontable.h"

// The data-set caption table: one section per window and data set, keyed "Window\\DataSet".
// Each entry reads "FieldName,Caption,Width,Alignment[,DisplayFormat]"; width and alignment may be swapped.
class TLangDataSetMan : public TLangSectionTable<TLangDataSet, &TLangDataSet::DataSetName> {
public:
    // By key, any letter case; nullptr when there is no such section.
    const TLangDataSet* FindDataSet(const QString& ADataSetName) const { return FindSection(ADataSetName); }

    // Dresses the fields of ADataSet by the section ADataSetName; without that section it stays as it is.
    void TranslateDataSet(TDataSet& ADataSet, const QString& ADataSetName) const;

protected:
    void AddEntry(const QStringList& AParts) override;
};
