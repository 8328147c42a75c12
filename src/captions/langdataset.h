#pragma once

#include <QList>
#include <QString>

#include "captions/langfield.h"

class TDataSet;

// One section of the data-set table: the fields a window shows of one data set, in display order.
class TLangDataSet {
public:
    explicit TLangDataSet(const QString& ADataSetName) : DataSetName(ADataSetName) {}

    // Shows exactly the listed fields that ADataSet has, in the order of the list, with their captions,
    // widths, alignments and formats; every other field is hidden. Unknown fields are skipped.
    void TranslateDataSet(TDataSet& ADataSet) const;

    QString DataSetName;
    QList<TLangField> Fields;

private:
    static void DressField(TField& AField, const TLangField& ALangField);
};
