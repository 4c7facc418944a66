#pragma once
// Internal to the picture library's renderers: their worker threads, started and joined in one way.

#include "picture/picturerenderer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace qm {

// Runs work(thread) on `threads` threads while the calling thread reports progress. A worker that
// fails (out of memory) cancels the others through `control`; so does a thread that cannot be started,
// with fewer threads running. Either failure is rethrown here, on the calling thread, once every
// started thread has finished.
template <class Work>
inline void runThreads(int threads, RenderControl& control,
                       const std::function<void(RenderProgress)>& onProgress, Work work) {
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    std::atomic<bool> failed{false};
    std::vector<std::thread> pool;
    bool startFailed = false;
    for (int t = 0; t < threads && !startFailed; ++t) {
        std::lock_guard<std::mutex> hold(mutex);
        try {
            pool.emplace_back([&, t] {
                try {
                    work(t);
                } catch (...) {
                    failed = true;
                    control.cancel();
                }
                std::lock_guard<std::mutex> done(mutex);
                if (--running == 0) finished.notify_all();
            });
            ++running;
        } catch (const std::system_error&) {
            startFailed = true;
            control.cancel();
        }
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(100));
            if (onProgress && running > 0) {
                lock.unlock();
                onProgress(control.progress());
                lock.lock();
            }
        }
    }
    for (std::thread& thread : pool)
        thread.join();
    if (startFailed) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    if (failed) throw std::bad_alloc();
    if (onProgress) onProgress(control.progress());
}

// The threads forEachIndex runs for `count` indices: `threads`, at least 1 and at most `count`.
inline int workersFor(int threads, std::uint64_t count) {
    return int(
        std::max<std::uint64_t>(1, std::min<std::uint64_t>(std::uint64_t(std::max(threads, 1)), count)));
}

// Runs job(worker, i) for every i in [0, count), each once, on workersFor(threads, count) threads:
// `worker` is the running thread's number (0 is the calling thread), for its scratch memory; which
// thread takes which index, and in what order, is free. A thread that cannot be started leaves its
// share to the others. The first exception a job throws (out of memory) stops the threads taking
// further indices and is rethrown here, on the calling thread, once every thread has finished.
template <class Job> void forEachIndex(int threads, std::uint64_t count, Job job) {
    const int workers = workersFor(threads, count);
    std::atomic<std::uint64_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstFailure;
    std::mutex failureMutex;
    auto work = [&](int worker) {
        try {
            for (std::uint64_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;)
                job(worker, i);
        } catch (...) {
            std::lock_guard<std::mutex> hold(failureMutex);
            if (!firstFailure) firstFailure = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> pool;
    try {
        for (int t = 1; t < workers; ++t)
            pool.emplace_back(work, t);
    } catch (const std::system_error&) {
        // Fewer threads: the ones running take every index.
    }
    work(0);
    for (std::thread& thread : pool)
        thread.join();
    if (firstFailure) std::rethrow_exception(firstFailure);
}

} // namespace qm
