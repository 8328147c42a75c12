#pragma once

#include <QString>

// The user manual shipped with the program: docs/manual/index.html beside the program, else in the source
// tree the program was built from (a program run from its build folder). Empty when neither exists.
QString UserManualIndexFile();
