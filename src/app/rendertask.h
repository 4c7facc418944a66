#pragma once
// One picture render on a worker thread of its own, watched from the GUI thread: start it, read its
// progress, cancel it; its result comes back as a value by the queued signal finished(). No call waits
// for the worker but the destructor: a cancelled worker is let go at once (it stops at its next check,
// changing nothing, and its result is dropped) and the task is free for the next job; the destructor
// joins every worker it let go.

#include "picture/picture.h"
#include "picture/picturerenderer.h"
#include "platform/error.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace qm {

class RenderTask : public QObject {
    Q_OBJECT
  public:
    // What a job sees: the control its renderer polls, and the point of no return before it writes.
    class Context {
      public:
        RenderControl control;
        std::atomic<bool> stopRequested{false}; // set with control's cancel, for a renderer that polls a flag
        // True when the job may go on to change something outside (write its file): from then on
        // cancel() is refused. False when the job was cancelled first; it must then stop, changing nothing.
        bool commit();

      private:
        friend class RenderTask;
        enum class Phase { Working, Committed, Cancelled };
        std::atomic<Phase> phase{Phase::Working};
        std::atomic<bool> finished{false}; // the job has returned
    };
    using Job = std::function<Result<Picture>(Context&)>;

    // How the worker and the renderer's threads it starts share the processor with the window.
    enum class Priority {
        Normal,
        Background, // a high nice value: the GUI thread wins the processor when it wants it
    };
    static constexpr int kBackgroundNice = 10; // 19 starves the render on a busy machine

    explicit RenderTask(QObject* parent = nullptr) : QObject(parent) {}
    ~RenderTask() override;

    // Starts `job` on a new thread. Only when !busy().
    void start(Job job, Priority priority);
    // Asks the job to stop and lets it go: busy() is false at once and finished() will not come for
    // it. False when there is no job, or it has already committed (it then finishes and gives its result).
    bool cancel();
    // A job was started, not cancelled, and its result not handed back yet.
    bool busy() const { return context_ != nullptr; }
    RenderProgress progress() const;
    // Workers whose job has not returned yet, cancelled ones included.
    int unfinishedWorkers() const;

  signals:
    // The job started last returned and was not cancelled: its result, on the thread that owns the task,
    // once busy() has turned false (so a receiver may start the next job at once).
    void finished(const qm::Result<qm::Picture>& result);

  private:
    // On the owning thread, queued by a worker whose job returned `result`.
    void jobReturned(const std::shared_ptr<Context>& context, Result<Picture> result);

    std::shared_ptr<Context> context_; // shared with the worker, which may outlive its cancel
    std::thread worker_;
    struct Released {
        std::thread thread;
        std::shared_ptr<Context> context;
    };
    std::vector<Released> released_; // cancelled workers, joined once they have finished
};

} // namespace qm
