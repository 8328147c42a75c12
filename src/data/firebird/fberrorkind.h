#pragma once

// What kind of failure a database error is, so the cashier reads a sentence that explains it.
enum class TFbErrorKind {
    Other,
    DuplicateKey,      // a unique key or index already holds the value
    TextTooLong,       // a text does not fit its column
    ChangedElsewhere,  // another workstation changed or locked the row since it was read
    ConnectionLost,    // no connection, or the connection or the server went away
    ShutDown,          // the database is shut down on its server (a restore on the machine that holds it)
};
