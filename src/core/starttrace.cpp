#include "core/starttrace.h"

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool Enabled = false;

double SecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// When the kernel started the process, in seconds since boot (at the kernel's tick, 10 ms), so that the
// loading of the libraries before main counts too.
double ProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // The start time is field 22 of the line, the 20th after the name.
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    return std::stod(field.empty() ? "0" : field) / double(sysconf(_SC_CLK_TCK));
}

double StartedAt = 0;

}  // namespace

void StartTrace::Enable(int AArgc, const char* const* AArgv) {
    for (int i = 1; i < AArgc; ++i) {
        if (std::strcmp(AArgv[i], "--trace-start") == 0) Enabled = true;
    }
    if (Enabled) StartedAt = ProcessStart();
}

bool StartTrace::IsEnabled() {
    return Enabled;
}

void StartTrace::Step(const char* AStep) {
    if (!Enabled) return;
    std::fprintf(stderr, "%7.1f ms  %s\n", (SecondsSinceBoot() - StartedAt) * 1000, AStep);
    std::fflush(stderr);
}
