/*
 * TEditTable derives the insert, update, delete and refresh statements of its TLiveDataSet from
 * the table's columns and key, then drives editing through that dataset. Open reads the rows, and
 * Append or Edit starts a row. Save posts and commits; Cancel and DeleteCurrent also end the
 * pending work. Save and Cancel reread the list afterwards.
 */
#include "data/edittable.h"

#include "data/anydb.h"
#include "data/dataset/datasetutils.h"

using namespace Qt::StringLiterals;

// For table T with columns A, B and key A this gives "insert into T (A, B) values (:A, :B)" and
// "update T set A=:A, B=:B where A=:OLD_A". The key sits among the assignments and the row is
// matched by its old value, so a renamed key still finds its row.
TEditTable::TEditTable(TAnyDB& ADB, const QString& ATable, const QStringList& AColumns, const QString& AKey)
    : FDB(ADB), FTable(ATable), FKey(AKey) {
    QStringList placeholders;
    QStringList assignments;
    for (const QString& column : AColumns) {
        placeholders << u":"_s + column;
        assignments << column + u"=:"_s + column;
    }
    DataSet.InsertSQL =
        u"insert into %1 (%2) values (%3)"_s.arg(ATable, AColumns.join(u", "_s), placeholders.join(u", "_s));
    DataSet.ModifySQL = u"update %1 set %2 where %3=:OLD_%3"_s.arg(ATable, assignments.join(u", "_s), AKey);
    DataSet.DeleteSQL = u"delete from %1 where %2=:OLD_%2"_s.arg(ATable, AKey);
    DataSet.RefreshSQL = u"select * from %1 where %2=:%2"_s.arg(ATable, AKey);
}

bool TEditTable::Open(const QString& ASelectSQL) {
    FDB.ClearParamsAndSqlText();
    FDB.AddSqlText(ASelectSQL);
    if (!FDB.OpenLiveDataSet(DataSet)) return false;
    DataSet.First();
    return true;
}

bool TEditTable::Append() {
    if (!DataSet.Active()) return false;
    DataSet.Append();
    return true;
}

bool TEditTable::Edit() {
    if (!DataSet.Active() || DataSet.IsEmpty()) return false;
    DataSet.Edit();
    return true;
}

bool TEditTable::NameTaken(const QString& AName) const {
    // Both sides are upper-cased in SQL, so "gel" finds "Gel".
    return FDB.DoSelect_ScalarInt(
               u"select count(*) from %1 where upper(%2)=upper(:AName)"_s.arg(FTable, FKey), u"AName"_s,
               AName) > 0;
}

bool TEditTable::Save() {
    if (!DataSet.Post()) return false;
    // A row written but not committed is not saved: take it back, or the next unit of work would commit it.
    if (!FDB.CommitTrans()) {
        FDB.RollbackTrans();
        return false;
    }
    // Reads the list again so it shows the stored row, then returns to it by key.
    ReopenAndLocate(DataSet, FKey);
    return true;
}

void TEditTable::Cancel() {
    DataSet.Cancel();
    // The row number is taken after Cancel. The clamp keeps it in range when the reread list is
    // shorter: with 3 rows, row 4 becomes 2, and an empty list gives -1.
    const int recNo = DataSet.RecNo();
    DataSet.Close();
    DataSet.Open();
    DataSet.SetRecNo(qMin(recNo, DataSet.RecordCount() - 1));
}

bool TEditTable::DeleteCurrent() {
    if (!DataSet.Active() || DataSet.IsEmpty()) return false;
    if (!DataSet.Delete()) return false;
    // The commit runs only after the dataset accepted the delete.
    return FDB.CommitTrans();
}
