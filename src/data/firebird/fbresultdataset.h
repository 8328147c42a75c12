#pragma once

#include "data/dataset/dataset.h"
#include "data/firebird/fbstatement.h"

// Puts a result into a dataset: fields from the statement's layout (only when the dataset has none yet, so
// that a reopened dataset keeps its fields and their display properties), then the rows.
void LoadFbResult(TDataSet& ADataSet, TFbResult AResult);
