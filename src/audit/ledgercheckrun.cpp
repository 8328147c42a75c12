/*
 * Runs a ledger check on a session of its own, in a thread started with std::async, and shares its
 * progress and result with the owner through a state guarded by a mutex. The constructor asks the
 * connection for such a session; if there is none, the run is finished at once with a problem
 * text. Otherwise the run is recorded in a cache kept with the connection, whose destructor sets
 * each run's stop flag and waits for its thread. The thread's progress callback writes the step
 * under the mutex and answers whether to go on; State copies the state under the same lock.
 */
#include "audit/ledgercheckrun.h"

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

#include "data/anydb.h"

using namespace Qt::StringLiterals;

// What the owner and the check's thread share.
struct TLedgerCheckRun::TShared {
    // Atomic because the owner sets it without taking the mutex, while the thread reads it inside
    // the callback.
    std::atomic<bool> Stop = false;
    std::mutex Mutex;
    TState State;
};

// The runs started on a connection; closing it stops each and waits for it.
struct TLedgerCheckRun::TRunsOfConnection {
    // Each run's state is kept with its future, so that the destructor can stop the run and then
    // wait on it.
    std::vector<std::pair<std::shared_ptr<TShared>, std::future<void>>> Runs;

    ~TRunsOfConnection() {
        for (auto& [shared, done] : Runs) {
            shared->Stop = true;
            done.wait();
        }
    }
    void ForgetFinished() {
        // A future that is ready at once has finished, so its run is dropped and the list does not
        // grow with every check started.
        std::erase_if(Runs, [](const auto& ARun) {
            return ARun.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }
};

TLedgerCheckRun::TLedgerCheckRun(TAnyDB& ADB, const std::optional<TReportPeriod>& APeriod)
    : FShared(std::make_shared<TShared>()) {
    std::shared_ptr<TAnyDB> aside = ADB.NewSessionLikeThis();
    if (!aside) {
        // Outcome keeps its default, Failed, so the owner's first State already shows the failure,
        // and no thread is started.
        FShared->State.Finished = true;
        FShared->State.Result.Problem = u"这个数据库不能另开连接。"_s;
        return;
    }
    TRunsOfConnection& runs = ADB.ConnectionCache<TRunsOfConnection>();
    runs.ForgetFinished();
    // The lambda holds shared and aside by shared_ptr, so both live as long as the thread, even
    // after this run's object is destroyed.
    runs.Runs.emplace_back(FShared, std::async(std::launch::async, [shared = FShared, aside, APeriod] {
                               const TLedgerCheckResult result = TLedgerCheck::RunAside(
                                   *aside, APeriod, [&shared](int ADone, int ACount, const QString& AStep) {
                                       const std::scoped_lock lock(shared->Mutex);
                                       shared->State.StepsDone = ADone;
                                       shared->State.StepCount = ACount;
                                       shared->State.Step = AStep;
                                       return !shared->Stop;
                                   });
                               const std::scoped_lock lock(shared->Mutex);
                               shared->State.Result = result;
                               // StepsDone is raised to StepCount, so a bar following it reads
                               // full once finished, even when the check stopped early.
                               shared->State.StepsDone = shared->State.StepCount;
                               shared->State.Finished = true;
                           }));
}

TLedgerCheckRun::~TLedgerCheckRun() {
    // Only sets the flag and does not wait: the thread ends after its step and still writes into
    // the state it co-owns.
    FShared->Stop = true;
}

TLedgerCheckRun::TState TLedgerCheckRun::State() const {
    const std::scoped_lock lock(FShared->Mutex);
    return FShared->State;
}
