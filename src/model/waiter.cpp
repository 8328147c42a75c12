/*
 * Loads every row of t_Waiter through the generic list loader.
 */
#include "model/waiter.h"

using namespace Qt::StringLiterals;

void TWaiterList::LoadFromDB(TAnyDB& ADB) {
    LoadAllRecordsBySQL(ADB, u"Select * from t_Waiter"_s);
}
