// The console report of the session-beside-raw benchmarks, with their ratios printed at the end.

#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The usual console table (plain text, so that it can be saved), then each session/raw ratio of the times
// per operation; with repetitions, of their means.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    TRatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& ARuns) override {
        for (const Run& run : ARuns) {
            const bool timed = run.run_type == Run::RT_Iteration || run.aggregate_name == "mean";
            if (timed && !run.error_occurred)
                FTimes[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(ARuns);
    }

    void PrintRatio(const char* ATitle, const std::string& ASession, const std::string& ARaw,
                    const char* ALabel = "session/raw") const {
        const auto session = FTimes.find(ASession);
        const auto raw = FTimes.find(ARaw);
        if (session == FTimes.end() || raw == FTimes.end()) return;
        std::printf("%-40s %s = %.2fx (real time), %.2fx (CPU time)\n", ATitle, ALabel,
                    session->second.Real / raw->second.Real, session->second.Cpu / raw->second.Cpu);
    }

private:
    struct TTimes {
        double Real = 0;
        double Cpu = 0;
    };
    std::map<std::string, TTimes> FTimes;
};
