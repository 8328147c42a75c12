#pragma once

// The start-up trace: run with "--trace-start", the program prints each step of its start to standard
// error with the milliseconds since the process began, so that where a slow start goes can be seen on the
// till itself. Without it a step costs a test of one flag.
namespace StartTrace {

// Switches the trace on when the arguments hold "--trace-start".
void Enable(int AArgc, const char* const* AArgv);
bool IsEnabled();
// One line: the milliseconds since the process began, and AStep.
void Step(const char* AStep);

}  // namespace StartTrace
