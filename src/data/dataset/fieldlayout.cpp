/*
 * Ids come from one process-wide atomic counter, so layouts built on different threads still
 * differ. Look-ups scan linearly and the first match wins.
 */
#include "data/dataset/fieldlayout.h"

#include <atomic>

namespace {

std::atomic<quint64> LastLayoutId{0};

}  // namespace

TFieldLayout::TFieldLayout(QList<TFieldDef> AFields) : FFields(std::move(AFields)), FId(++LastLayoutId) {}

int TFieldLayout::IndexOf(const QString& AName) const {
    for (qsizetype i = 0; i < FFields.size(); ++i) {
        if (IsSameFieldName(FFields[i].Name, AName)) return int(i);
    }
    return -1;
}
