/*
 * Runs a batch by letting the caller and the workers draw range numbers from one shared counter
 * until it passes the last range. run() publishes the batch under the mutex and raises
 * generation_; workers notice that, copy the batch and drain it alongside the caller, who returns
 * once rangesDone_ reaches the number of ranges. busy_ counts workers that still hold a copy, and
 * the counters restart only when it is 0. Without workers, or with a single range, the caller runs
 * the batch inline.
 */
#include "platform/jobs/job_system.h"

#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>

namespace rf {
namespace {

// A worker keeps looking for the next batch this long before it sleeps: the engine hands out
// several batches a frame, and waking a sleeping thread costs more than a short look.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(100);
constexpr int kSpinsBeforeYield = 2000;

JobSystem gInline;

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

JobSystem& jobs() {
    JobSystem* provided = Engine::runningService<JobSystem>();
    return provided != nullptr ? *provided : gInline;
}

JobSystem::JobSystem(int workers) {
    setWorkerCount(workers);
}

JobSystem::~JobSystem() {
    stopWorkers();
    if (Engine::runningService<JobSystem>() == this) {
        Engine::get().provide<JobSystem>(nullptr);
    }
}

void JobSystem::stopWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Raised so that spinning workers leave their spin early and see stopping_.
        generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
    threads_.clear();
    // Cleared after the joins, or workers started later would exit straight away.
    stopping_ = false;
}

void JobSystem::setWorkerCount(int workers) {
    workers = std::clamp(workers, 0, kMaxWorkers);
    if (workers == workerCount()) {
        return;
    }
    stopWorkers();
    for (int i = 0; i < workers; ++i) {
        threads_.emplace_back([this, lane = i + 1] { workerLoop(lane); });
    }
}

int JobSystem::drain(const Batch& batch, int lane) {
    int ran = 0;
    for (;;) {
        // Each number is handed out once, so no range runs twice. Relaxed order is enough because
        // workers receive the batch itself through the mutex.
        const int range = nextRange_.fetch_add(1, std::memory_order_relaxed);
        if (range >= batch.ranges) {
            return ran;
        }
        // With count 100 and grain 32 there are 4 ranges, and min() cuts the last one to 96..100.
        const int begin = range * batch.grain;
        batch.fn(batch.context, begin, std::min(begin + batch.grain, batch.count), lane);
        ++ran;
    }
}

void JobSystem::run(int count, int grain, RangeFn fn, void* context) {
    if (count <= 0) {
        return;
    }
    grain = std::max(grain, 1);
    const int ranges = (count + grain - 1) / grain;
    if (threads_.empty() || ranges == 1) {
        for (int r = 0; r < ranges; ++r) {
            const int begin = r * grain;
            fn(context, begin, std::min(begin + grain, count), 0);
        }
        return;
    }
    Batch batch{fn, context, count, grain, ranges};
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // A worker still holding the previous batch must let go before its counters restart.
        while (busy_.load(std::memory_order_acquire) != 0) {
            relax();
        }
        batch_ = batch;
        nextRange_.store(0, std::memory_order_relaxed);
        rangesDone_.store(0, std::memory_order_relaxed);
        generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    const int ran = drain(batch, 0);
    if (ran > 0) {
        rangesDone_.fetch_add(ran, std::memory_order_acq_rel);
    }
    // A worker still running a range may have lost its core to another process: after a short
    // spin, give the core away while waiting for it.
    for (int spins = 0; rangesDone_.load(std::memory_order_acquire) < ranges; ++spins) {
        if (spins < kSpinsBeforeYield) {
            relax();
        } else {
            std::this_thread::yield();
        }
    }
}

void JobSystem::workerLoop(int lane) {
    // A batch published before this load does not count as new for this worker; the caller and the
    // other workers finish it.
    uint64_t seen = generation_.load(std::memory_order_acquire);
    for (;;) {
        const auto spinUntil = std::chrono::steady_clock::now() + kSpinBeforeSleep;
        while (generation_.load(std::memory_order_acquire) == seen &&
               std::chrono::steady_clock::now() < spinUntil) {
            for (int i = 0; i < 64; ++i) {
                relax();
            }
        }
        Batch batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition is tested under the mutex, where run() and stopWorkers() change it, so
            // a notification cannot slip in between the test and the sleep.
            wake_.wait(lock, [&] {
                return stopping_ || generation_.load(std::memory_order_acquire) != seen;
            });
            if (stopping_) {
                return;
            }
            seen = generation_.load(std::memory_order_acquire);
            batch = batch_;
            // Counted before the mutex is released, so run() cannot miss this worker when it waits
            // for busy_ to reach 0.
            busy_.fetch_add(1, std::memory_order_acq_rel);
        }
        const int ran = drain(batch, lane);
        if (ran > 0) {
            rangesDone_.fetch_add(ran, std::memory_order_acq_rel);
        }
        // Comes last, when drain() is done with the counters: a worker still draining an old copy
        // would take a range number of the next batch and run the old fn for it.
        busy_.fetch_sub(1, std::memory_order_acq_rel);
    }
}

}  // namespace rf
