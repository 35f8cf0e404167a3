// JobSystem: a few worker threads on which the engine spreads its own batches (rays, casts,
// character moves, path queries, animation poses) while the caller waits. Game code never runs
// on them: it hands a batch to an engine call and gets every result back when the call returns.
//
// A batch of `count` items is cut into ranges of `grain` items, always the same ranges for the
// same count and grain; each range is run once, by the caller or by a worker. Item results go to
// the item's own slot, so they are the same whichever thread ran them and however they were
// timed: a run with workers matches a run without them bit for bit. `lane` (0..lanes()-1) names
// the thread running a range, for per-thread scratch; it is never part of a result.
//
// With no workers (the default installed system, or setWorkerCount(0)) every range runs on the
// caller, in order. Batches do not nest: a range must not start another batch.
//
//     rf::jobs().parallelFor(count, 32, [&](int begin, int end, int lane) { ... });
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace rf {

class JobSystem {
  public:
    static constexpr int kMaxWorkers = 15;

    explicit JobSystem(int workers = 0);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    // Threads besides the caller, 0..kMaxWorkers (clamped). Not from inside a batch.
    void setWorkerCount(int workers);
    int workerCount() const { return static_cast<int>(threads_.size()); }
    // Distinct lane numbers a range may be given: workers + 1.
    int lanes() const { return workerCount() + 1; }

    template <typename Body>
    void parallelFor(int count, int grain, Body&& body) {
        run(count, grain, &invoke<std::remove_reference_t<Body>>, &body);
    }

  private:
    using RangeFn = void (*)(void* context, int begin, int end, int lane);
    template <typename Body>
    static void invoke(void* context, int begin, int end, int lane) {
        (*static_cast<Body*>(context))(begin, end, lane);
    }
    struct Batch {
        RangeFn fn = nullptr;
        void* context = nullptr;
        int count = 0, grain = 1, ranges = 0;
    };

    void run(int count, int grain, RangeFn fn, void* context);
    // Runs ranges of the batch until none is left; returns how many it ran.
    int drain(const Batch& batch, int lane);
    void workerLoop(int lane);
    void stopWorkers();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    Batch batch_;  // written under mutex_
    std::atomic<uint64_t> generation_{0};
    std::atomic<int> nextRange_{0};
    std::atomic<int> rangesDone_{0};
    std::atomic<int> busy_{0};  // workers holding a copy of the batch
    bool stopping_ = false;     // under mutex_
};

// The running engine's job system (`engine.provide<JobSystem>(&jobs)`); one without workers when
// there is no engine or it has none.
JobSystem& jobs();

}  // namespace rf
