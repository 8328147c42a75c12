/*
 * Wraps the single t_Sys row in an edit table keyed on SYSID for the settings window. Open puts
 * the row into edit, appending one when the table is empty. The row stays in that state until Save
 * or Cancel ends it.
 */
#include "settings/settingrow.h"

#include <cmath>

#include "core/format.h"
#include "data/anydb.h"
#include "data/dataset/datasetutils.h"

using namespace Qt::StringLiterals;

namespace {

// Every column of t_Sys.
const QStringList SysColumns =
    u"SYSID CLUB_NAME CLUB_ADDR CLUB_TEL BOSS_PWD CASHIER_PWD_001 CASHIER_PWD_002 CASHIER_PWD_003 "
    u"PRINTER_NAME PAPER_WIDTH PAPER_TOP PAPER_BOTTOM IS_PRINT_CHECKOUT BACKUP_INTERVAL_MINUTES "
    u"ALLOW_DEDUCT_SERVICE_MONEY ALLOW_DEDUCT_GOODS_MONEY DEFAULT_MEMBER_LEVEL_NAME PUTMONEY_RULE "
    u"PUTMONEY_RULE_USED POINT_RULE_USED POINT_QTY_WHEN_PUTMONEY POINT_QTY_WHEN_CHECKOUT"_s.split(u' ');

}  // namespace

// The table is edited through the listed columns, with SYSID as the key.
TSettingRow::TSettingRow(TAnyDB& ADB) : FTable(ADB, u"T_SYS"_s, SysColumns, u"SYSID"_s) {}

bool TSettingRow::Open() {
    if (!FTable.Open(u"select * from T_SYS"_s)) return false;
    TLiveDataSet& row = FTable.DataSet;
    if (row.IsEmpty()) {
        row.Append();
        // Numeric fields start at 0 rather than null, and then SysID is set to 1.
        ClearNumericFieldValues(row);
        row.FieldByName(u"SYSID"_s)->SetValue(1);
    } else {
        row.Edit();
    }
    return true;
}

bool TSettingRow::Save() {
    return FTable.Save();
}

void TSettingRow::Cancel() {
    FTable.DataSet.Cancel();
    // The row's edits are cancelled first, and then the database's transaction is ended with a
    // commit.
    FTable.DB().CommitTrans();
}

TTypedNumber TSettingRow::ReadWholeNumber(const QString& AText, const QString& ABoxName, int AMax) {
    const TTypedNumber number = ReadTypedNumber(AText.trimmed(), ABoxName, AMax);
    if (!number.Accepted()) return number;
    // A value that ReadTypedNumber accepted is still refused when it is negative or fractional,
    // such as 12.5. The result is 0 with a message naming the box and the range.
    if (number.Value < 0 || number.Value != std::floor(number.Value))
        return {0, Format(u"“%s”必须是0到%d之间的整数！"_s, {ABoxName, AMax})};
    return number;
}
