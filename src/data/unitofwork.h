#pragma once

class TAnyDB;

// Ends a unit of work in ADB's transaction: commits when every step went through, else undoes all of it.
// True when it was committed.
bool EndUnitOfWork(TAnyDB& ADB, bool AAllWritten);
