#pragma once
// One picture render on a worker thread of its own, watched from the GUI thread: start it, poll its
// progress, cancel it, and take its result as a value once it has finished. Only the destructor waits
// for the thread (after cancelling it); every other call returns at once.

#include "platform/error.h"
#include "render/picture.h"
#include "render/picturerenderer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace qm {

class RenderTask {
  public:
    // What a job sees: the control its renderer polls, and the point of no return before it writes.
    class Context {
      public:
        RenderControl control;
        // True when the job may go on to change something outside (write its file): from then on
        // cancel() is refused. False when the job was cancelled first; it must then stop, changing nothing.
        bool commit();

      private:
        friend class RenderTask;
        enum class Phase { Working, Committed, Cancelled };
        std::atomic<Phase> phase{Phase::Working};
    };
    using Job = std::function<Result<Picture>(Context&)>;

    // How the worker and the renderer's threads it starts share the processor with the window.
    enum class Priority {
        Normal,
        Background, // the lowest nice value: the GUI thread wins the processor whenever it wants it
    };

    RenderTask() = default;
    RenderTask(const RenderTask&) = delete;
    RenderTask& operator=(const RenderTask&) = delete;
    ~RenderTask();

    // Starts `job` on a new thread. Only when !busy().
    void start(Job job, Priority priority);
    // Asks the job to stop. False when there is no job, or it has already committed (it finishes).
    bool cancel();
    // A job was started and its result not taken yet.
    bool busy() const { return worker_.joinable(); }
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    RenderProgress progress() const;
    // The job's result once it has finished (the thread is then joined); nothing before.
    std::optional<Result<Picture>> takeResult();

  private:
    std::unique_ptr<Context> context_;
    std::thread worker_;
    std::atomic<bool> finished_{false};
    std::optional<Result<Picture>> result_; // written by the worker before finished_ is set
};

} // namespace qm
