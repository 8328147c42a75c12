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
        FError = error.Message();
        return;
    }
    // Only the served file carries the mark the shutdown has just written: a file by that path here that
    // does not is some other copy, and replacing it would restore nothing.
    if (!TFbFileCopy::IsShutDown(FDatabase.AliasName))
        FError = u"%1 on this computer is not the database the server %2 serves"_s.arg(FDatabase.AliasName,
                                                                                       FDatabase.ServerIP);
}

void TExclusiveDatabase::Release() {
    if (!FShutDown) return;
    FShutDown = false;
    try {
        // A restored file put in its place is online already and served as it is.
        if (!Taken() || TFbFileCopy::IsShutDown(FDatabase.AliasName))
            TFbService(FDatabase.ServerIP, FDatabase.UserName, FDatabase.Password)
                .BringOnline(FDatabase.AliasName);
    } catch (const TFbError&) {
        // The tills are told the database is shut down; bringing it online is then the server's to do.
    }
}
