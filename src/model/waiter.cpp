#include "model/waiter.h"

using namespace Qt::StringLiterals;

void TWaiterList::LoadFromDB() {
    LoadAllRecordsBySQL(u"Select * from t_Waiter"_s);
}
