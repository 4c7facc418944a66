#pragma once
// One picture render on a worker thread of its own, watched from the GUI thread: start it, poll its
// progress, cancel it, and take its result as a value once it has finished. No call waits for the
// worker but the destructor: a cancelled worker is let go at once (it stops at its next check, changing
// nothing) and the task is free for the next job; the destructor joins every worker it let go.

#include "picture/picture.h"
#include "picture/picturerenderer.h"
#include "platform/error.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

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
        std::atomic<bool> finished{false};
        std::optional<Result<Picture>> result; // written by the worker before `finished` is set
    };
    using Job = std::function<Result<Picture>(Context&)>;

    // How the worker and the renderer's threads it starts share the processor with the window.
    enum class Priority {
        Normal,
        Background, // a high nice value: the GUI thread wins the processor when it wants it
    };
    static constexpr int kBackgroundNice = 10; // 19 starves the render on a busy machine

    RenderTask() = default;
    RenderTask(const RenderTask&) = delete;
    RenderTask& operator=(const RenderTask&) = delete;
    ~RenderTask();

    // Starts `job` on a new thread. Only when !busy().
    void start(Job job, Priority priority);
    // Asks the job to stop and lets it go: busy() is false at once and no result will come. False
    // when there is no job, or it has already committed (it then finishes and gives its result).
    bool cancel();
    // A job was started, not cancelled, and its result not taken yet.
    bool busy() const { return context_ != nullptr; }
    RenderProgress progress() const;
    // Workers whose job has not returned yet, cancelled ones included.
    int unfinishedWorkers() const;
    // The job's result once it has finished (the thread is then joined); nothing before.
    std::optional<Result<Picture>> takeResult();

  private:
    std::shared_ptr<Context> context_; // shared with the worker, which may outlive its cancel
    std::thread worker_;
    struct Released {
        std::thread thread;
        std::shared_ptr<Context> context;
    };
    std::vector<Released> released_; // cancelled workers, joined once they have finished
};

} // namespace qm
