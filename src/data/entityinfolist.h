#pragma once

#include <algorithm>

#include <QString>
#include <memory>
#include <vector>

#include "data/anydb.h"
#include "data/dataset/dataset.h"

// An ordered list of records of class T that owns them: removing a record or destroying the list frees it.
template <class T>
class TMyEntityInfoList {
public:
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    T* operator[](int AIndex) const { return FItems[size_t(AIndex)].get(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    T* AddNew() {
        FItems.push_back(std::make_unique<T>());
        return FItems.back().get();
    }
    void Delete(int AIndex) { FItems.erase(FItems.begin() + AIndex); }
    // Frees AItem; false when it is not in the list.
    bool Remove(const T* AItem) {
        const auto found = std::find_if(FItems.begin(), FItems.end(),
                                        [AItem](const auto& AOwned) { return AOwned.get() == AItem; });
        if (found == FItems.end()) return false;
        FItems.erase(found);
        return true;
    }
    void Clear() { FItems.clear(); }

    // Appends one record per row, from the first row on; an inactive dataset adds none.
    void ReadAllRecordsFromDataSet(TDataSet& ADataSet) {
        if (!ADataSet.Active()) return;
        for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next()) AddNew()->ReadFromDataset(ADataSet);
    }

    // Replaces the records with the rows of ASQL, run by ADB; a failed query leaves the list empty.
    void LoadAllRecordsBySQL(TAnyDB& ADB, const QString& ASQL) {
        Clear();
        const std::unique_ptr<TDataSet> dataSet = ADB.DoSelect_DataSet(ASQL);
        ReadAllRecordsFromDataSet(*dataSet);
    }

private:
    std::vector<std::unique_ptr<T>> FItems;
};
