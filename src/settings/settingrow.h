#pragma once

#include <QString>

#include "core/typednumber.h"
#include "data/edittable.h"

class TAnyDB;

// The one row of t_Sys as the settings window edits it: in edit from opening until it is stored or
// its changes are dropped.
class TSettingRow {
public:
    // The sane ranges of the whole-number settings.
    static constexpr int MaxPaperWidth = 200;
    static constexpr int MaxPaperLines = 50;
    static constexpr int MaxPointsPerYuan = 10000;
    static constexpr int MaxBackupIntervalMinutes = 24 * 60;

    explicit TSettingRow(TAnyDB& ADB);

    TLiveDataSet& DataSet() { return FTable.DataSet; }

    // Opens the row for editing. A database without one gets a new row with SysID 1, every number and
    // flag 0 and empty texts, written only when stored.
    bool Open();
    // Writes the row and commits; false, with the session's error, when the database refused.
    bool Save();
    // Drops every change since opening.
    void Cancel();

    // A whole number from 0 to AMax typed into the box ABoxName: these settings are counts and widths.
    static TTypedNumber ReadWholeNumber(const QString& AText, const QString& ABoxName, int AMax);

private:
    TEditTable FTable;
};
