/*
 * Moves the result's layout and rows into the dataset instead of copying them.
 */
#include "data/firebird/fbresultdataset.h"

void LoadFbResult(TDataSet& ADataSet, TFbResult AResult) {
    if (ADataSet.FieldCount() == 0) ADataSet.SetFieldLayout(std::move(AResult.Layout));
    ADataSet.LoadRows(std::move(AResult.Rows));
}
