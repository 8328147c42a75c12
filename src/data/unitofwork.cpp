/*
 * Commits when every step and the commit itself succeed, else rolls back.
 */
#include "data/unitofwork.h"

#include "data/anydb.h"

bool EndUnitOfWork(TAnyDB& ADB, bool AAllWritten) {
    if (AAllWritten && ADB.CommitTrans()) return true;
    ADB.RollbackTrans();
    return false;
}
