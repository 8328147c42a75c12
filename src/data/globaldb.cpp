/*
 * Holds the program's session pointer; setting it does not take ownership.
 */
#include "data/globaldb.h"

namespace {

TAnyDB* TheGlobalDB = nullptr;

}  // namespace

TAnyDB* GlobalDB() {
    return TheGlobalDB;
}

void SetGlobalDB(TAnyDB* ADB) {
    TheGlobalDB = ADB;
}
