#pragma once

#include <QStringList>

class TAnyDBFirebird;
struct TFirebirdConnectionParams;

// What opening the shop's database came to.
struct TDatabaseOpening {
    enum class TOutcome { Opened, NotAttached, NotOurs };
    TOutcome Outcome = TOutcome::NotAttached;
    // Why the tables added since the database was made could not be made; empty when they are there.
    QString AdditionsFailure;
};

// The shop's database is opened on a thread of its own while Qt starts, which takes about as long, so that
// the login window comes up sooner: attached, known for ours, given the tables added since it was made.
// The program's session is made for it.
class TEarlyAttach {
public:
    // Makes the session and begins opening the database AArguments name (before the application object
    // exists).
    static void Begin(const QStringList& AArguments);
    // Opens AParams' database in ASession: the outcome of the early opening when it went there (waited
    // for), else an opening made now. The session keeps the error of a failed attach.
    static TDatabaseOpening Open(TAnyDBFirebird& ASession, const TFirebirdConnectionParams& AParams);
    // Waits for an opening still running, before the session is freed.
    static void Wait();
};
