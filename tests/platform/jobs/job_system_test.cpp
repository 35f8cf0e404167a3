/*
 * Splits index ranges over different numbers of workers and checks that the split depends on the
 * item count and range size alone. Callbacks write into slots that belong to their own items, and
 * the test reads them after parallelFor returns, so it relies on that call waiting for the whole
 * batch. The other tests cover the run without workers, the limit on the worker count, and how an
 * engine's installed system replaces the default one.
 */
#include "platform/jobs/job_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/core/engine.h"

namespace rf {
namespace {

// The -1 values mark an item that no range has covered.
struct Range {
    int begin = -1, end = -1;
};

// Every item is run exactly once, in the same ranges whatever the worker count, with lanes in
// range; many batches in a row exercise the hand-over between batches.
TEST(JobSystem, RunsEachItemOnceInFixedRangesWithAnyWorkerCount) {
    for (const int workers : {0, 1, 3, 7}) {
        SCOPED_TRACE(workers);
        JobSystem system(workers);
        // 1 and 7 fit in one short range, 64 splits evenly into four, and 1000 leaves a last range
        // of 8 items.
        for (const int count : {1, 7, 64, 1000}) {
            for (int round = 0; round < 50; ++round) {
                std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
                std::vector<Range> ranges(static_cast<size_t>(count));
                std::atomic<int> badLane{0};
                system.parallelFor(count, 16, [&](int begin, int end, int lane) {
                    // There is one lane more than there are workers, because the calling thread
                    // takes part.
                    if (lane < 0 || lane >= system.lanes()) {
                        badLane.fetch_add(1);
                    }
                    for (int i = begin; i < end; ++i) {
                        runs[static_cast<size_t>(i)].fetch_add(1);
                        ranges[static_cast<size_t>(i)] = {begin, end};
                    }
                });
                ASSERT_EQ(badLane.load(), 0);
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << "item " << i;
                    const Range r = ranges[static_cast<size_t>(i)];
                    // Integer division rounds down to the range start: item 37 gives 37 / 16 * 16
                    // = 32, so its range is 32 to 48.
                    ASSERT_EQ(r.begin, i / 16 * 16);
                    ASSERT_EQ(r.end, std::min(r.begin + 16, count));
                }
            }
        }
    }
}

TEST(JobSystem, WithoutWorkersRunsRangesInOrderOnTheCaller) {
    JobSystem system(0);
    std::vector<int> begins;
    system.parallelFor(10, 3, [&](int begin, int, int lane) {
        EXPECT_EQ(lane, 0);
        // A plain vector needs no lock here, as the ranges run one after another on the calling
        // thread.
        begins.push_back(begin);
    });
    EXPECT_EQ(begins, (std::vector<int>{0, 3, 6, 9}));
    system.parallelFor(0, 3, [&](int, int, int) { ADD_FAILURE() << "nothing to run"; });
}

TEST(JobSystem, WorkerCountCanChangeAndTheInstalledOneIsUsed) {
    JobSystem system(2);
    EXPECT_EQ(system.lanes(), 3);
    system.setWorkerCount(100);
    EXPECT_EQ(system.workerCount(), JobSystem::kMaxWorkers);
    system.setWorkerCount(0);
    EXPECT_EQ(system.lanes(), 1);
    EXPECT_EQ(jobs().workerCount(), 0);
    Engine engine;
    engine.provide(&system);
    EXPECT_EQ(&jobs(), &system);
    // Providing null withdraws the system. The type is spelled out because nullptr gives the
    // template nothing to deduce it from.
    engine.provide<JobSystem>(nullptr);
    EXPECT_NE(&jobs(), &system);
}

}  // namespace
}  // namespace rf
