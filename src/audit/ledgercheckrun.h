#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "audit/ledgercheck.h"

class TAnyDB;

// A ledger check run on a session of its own in a thread of its own, so that the program's windows go on
// while it reads. Its owner asks for its state now and then; destroying the run stops the check.
class TLedgerCheckRun {
public:
    // How far the run has come.
    struct TState {
        int StepsDone = 0;
        int StepCount = 0;
        QString Step;  // the step under way
        bool Finished = false;
        TLedgerCheckResult Result;  // once finished
    };

    // Starts a check of ADB's database. ADB's connection waits for the check's thread when it closes, so
    // that none outlives the program's session.
    TLedgerCheckRun(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod);
    // Stops the check before its next step without waiting for it: the step under way ends on its own and
    // its session closes.
    ~TLedgerCheckRun();
    TLedgerCheckRun(const TLedgerCheckRun&) = delete;
    TLedgerCheckRun& operator=(const TLedgerCheckRun&) = delete;

    TState State() const;

private:
    struct TShared;
    struct TRunsOfConnection;
    std::shared_ptr<TShared> FShared;
};
