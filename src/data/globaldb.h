#pragma once

class TAnyDB;

// The program's one database session, set up at start-up; nullptr until then.
TAnyDB* GlobalDB();
void SetGlobalDB(TAnyDB* ADB);
