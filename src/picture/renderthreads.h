#pragma once
// Internal to the picture library's renderers: their worker threads, started and joined in one way.

#include "picture/picturerenderer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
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

} // namespace qm
