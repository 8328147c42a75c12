#pragma once

#include <vector>

#include "data/dataset/dataset.h"

class TAnyDB;

// A dataset whose edits go back to the database through its own statements. In the statements,
// ":Name" is the row's current value of field Name and ":OLD_Name" the value last read or written.
// With CachedUpdates, edits stay in memory until ApplyUpdates; they count as done only after
// CommitUpdates, so a failed apply (rolled back by the caller) can be tried again.
class TLiveDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TLiveDataSet(QObject* AParent = nullptr);

    QString SelectSQL;
    QString InsertSQL;
    QString ModifySQL;
    QString DeleteSQL;
    QString RefreshSQL;  // re-reads one row after it was written, when given
    bool CachedUpdates = false;

    // Binds the dataset to the session that runs its statements (done when the session opens it).
    void SetDatabase(TAnyDB* ADatabase) { FDatabase = ADatabase; }

    bool UpdatesPending() const;
    // Writes every cached change: deletions first, then changed and new rows in row order.
    bool ApplyUpdates();
    // The applied changes are now permanent: forget their history.
    void CommitUpdates();
    // Drops every cached change and brings back deleted rows.
    void CancelUpdates();

protected:
    bool DoPost(TRecord& ARecord, bool AInserted) override;
    bool DoDelete(TRecord& ARecord) override;

private:
    bool WriteRecord(TRecord& ARecord, TUpdateStatus AStatus);
    void RefreshRecord(TRecord& ARecord);
    QVariant ValueOf(const TRecord& ARecord, const QString& AName) const;

    TAnyDB* FDatabase = nullptr;
    std::vector<TRecord> FDeleted;
};
