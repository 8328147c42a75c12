#pragma once

#include <QString>

#include "data/firebird/firebirdconnectionparams.h"

// While it is taken, a served database is shut down on its server: every till's attachment is cut at once,
// none is let in (the tills are told the database is being restored, and connect again afterwards), and
// the server lets go of the file, which this machine holds, so that it can be copied and replaced. A
// database opened by the embedded engine needs nothing of this: the program's own session is all there is.
class TExclusiveDatabase {
public:
    explicit TExclusiveDatabase(const TFirebirdConnectionParams& ADatabase);
    ~TExclusiveDatabase() { Release(); }
    TExclusiveDatabase(const TExclusiveDatabase&) = delete;
    TExclusiveDatabase& operator=(const TExclusiveDatabase&) = delete;

    // False, with the reason in Error, when the database could not be shut down or its file is not here.
    bool Taken() const { return FTaken; }
    QString Error() const { return FError; }
    // Lets the tills in again: a file still shut down (not replaced by a restored one) is brought online.
    // False, with the reason in Error, when the server refused.
    bool Release();

private:
    TFirebirdConnectionParams FDatabase;
    bool FShutDown = false;
    bool FTaken = true;
    QString FError;
};
