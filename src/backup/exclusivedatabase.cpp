#include "backup/exclusivedatabase.h"

#include "data/firebird/fbclient.h"
#include "data/firebird/fbfilecopy.h"
#include "data/firebird/fbservice.h"

using namespace Qt::StringLiterals;

TExclusiveDatabase::TExclusiveDatabase(const TFirebirdConnectionParams& ADatabase) : FDatabase(ADatabase) {
    if (FDatabase.ServerIP.isEmpty()) return;
    try {
        TFbService(FDatabase.ServerIP, FDatabase.UserName, FDatabase.Password).ShutDown(FDatabase.AliasName);
        FShutDown = true;
    } catch (const TFbError& error) {
        FTaken = false;
        FError = error.Message();
        return;
    }
    // Only the served file carries the mark the shutdown has just written: a file by that path here that
    // does not is some other copy, and replacing it would restore nothing.
    if (!TFbFileCopy::IsShutDown(FDatabase.AliasName)) {
        FTaken = false;
        FError = u"%1 on this computer is not the database the server %2 serves"_s.arg(FDatabase.AliasName,
                                                                                       FDatabase.ServerIP);
    }
}

bool TExclusiveDatabase::Release() {
    if (!FShutDown) return true;
    FShutDown = false;
    // A restored file put in its place is online already and served as it is.
    if (FTaken && !TFbFileCopy::IsShutDown(FDatabase.AliasName)) return true;
    try {
        TFbService(FDatabase.ServerIP, FDatabase.UserName, FDatabase.Password)
            .BringOnline(FDatabase.AliasName);
        return true;
    } catch (const TFbError& error) {
        FError = u"the database stays shut down: %1"_s.arg(error.Message());
        return false;
    }
}
