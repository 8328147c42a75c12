#pragma once

class TSingleInstance;

// Shared procedures of the program's windows.
class TProcedure {
public:
    // The single-instance lock held for the run, released before the program starts itself again.
    static void SetInstanceLock(TSingleInstance* ALock);
    // Closes the database and the main window and starts the program anew (after a restore).
    static void RestartApp();
    static void MsgStop_ConnectingDatabaseIsFailed();
};
