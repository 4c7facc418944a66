// The renderers' pool of workers: every index once on any number of threads, and a worker's failure
// handed back to the caller instead of ending the program.
#include "picture/renderthreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

namespace qm {
namespace {

// The counts include 0. Thread counts can exceed the index count, so the worker numbers passed
// must stay within what workersFor reports.
TEST(ForEachIndex, RunsEveryIndexOnceOnAnyNumberOfThreads) {
    for (int threads : {1, 2, 3, 16})
        for (std::uint64_t count : {0, 1, 5, 1000}) {
            // The callback may run on several threads at once, so the per-index counters and the
            // range flag are atomic.
            std::vector<std::atomic<int>> runs(count);
            std::atomic<bool> workerInRange{true};
            const int workers = workersFor(threads, count);
            forEachIndex(threads, count, [&](int worker, std::uint64_t i) {
                if (worker < 0 || worker >= workers) workerInRange = false;
                runs[i].fetch_add(1);
            });
            for (std::uint64_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i].load(), 1) << threads << " threads, " << count << " indices, index " << i;
            EXPECT_TRUE(workerInRange) << threads << " threads, " << count << " indices";
        }
}

TEST(ForEachIndex, HandsAWorkersFailureBackToTheCaller) {
    for (int threads : {1, 2, 4}) {
        std::atomic<int> runs{0};
        // Index 37 throws on some worker. The exception has to come out of forEachIndex in the
        // calling thread for EXPECT_THROW to see it.
        EXPECT_THROW(forEachIndex(threads, 100000,
                                  [&](int, std::uint64_t i) {
                                      runs.fetch_add(1);
                                      if (i == 37) throw std::bad_alloc();
                                  }),
                     std::bad_alloc)
            << threads << " threads";
        // Fewer than all 100000 runs shows that the pending indices were abandoned after the
        // failure, not worked through.
        EXPECT_LT(runs.load(), 100000) << "the others stop taking indices after a failure";
    }
}

} // namespace
} // namespace qm
