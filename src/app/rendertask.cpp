#include "app/rendertask.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace qm {
namespace {

// Raises the calling thread's nice value. On Linux the nice value belongs to the thread, and the
// threads it creates inherit it, so the renderer's workers run at the same priority.
void lowerThisThreadsPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), RenderTask::kBackgroundNice);
#endif
}

} // namespace

bool RenderTask::Context::commit() {
    Phase expected = Phase::Working;
    return phase.compare_exchange_strong(expected, Phase::Committed) || expected == Phase::Committed;
}

RenderTask::~RenderTask() {
    cancel();
    if (worker_.joinable()) worker_.join();
    for (Released& r : released_)
        r.thread.join();
}

void RenderTask::start(Job job, Priority priority) {
    context_ = std::make_shared<Context>();
    worker_ = std::thread([this, job = std::move(job), priority, context = context_] {
        if (priority == Priority::Background) lowerThisThreadsPriority();
        // Shared, since a queued call copies its function; the picture itself is moved, never copied.
        auto result = std::make_shared<Result<Picture>>(job(*context));
        context->finished.store(true, std::memory_order_release);
        // Runs on the owning thread; dropped unrun if the task is destroyed first (its destructor
        // joins this thread, and the posted call dies with the task).
        QMetaObject::invokeMethod(
            this, [this, context, result] { jobReturned(context, std::move(*result)); },
            Qt::QueuedConnection);
    });
}

void RenderTask::jobReturned(const std::shared_ptr<Context>& context, Result<Picture> result) {
    if (context != context_) { // cancelled: the result is dropped, the thread joined now it has ended
        const auto let = std::find_if(released_.begin(), released_.end(),
                                      [&](const Released& r) { return r.context == context; });
        if (let != released_.end()) {
            let->thread.join();
            released_.erase(let);
        }
        return;
    }
    worker_.join();
    context_.reset();
    emit finished(result);
}

bool RenderTask::cancel() {
    if (!context_) return false;
    Context::Phase expected = Context::Phase::Working;
    if (!context_->phase.compare_exchange_strong(expected, Context::Phase::Cancelled)) return false;
    context_->control.cancel();
    context_->stopRequested.store(true);
    released_.push_back({std::move(worker_), std::move(context_)});
    return true;
}

RenderProgress RenderTask::progress() const {
    return context_ ? context_->control.progress() : RenderProgress{};
}

int RenderTask::unfinishedWorkers() const {
    int n = context_ && !context_->finished.load() ? 1 : 0;
    for (const Released& r : released_)
        n += r.context->finished.load() ? 0 : 1;
    return n;
}

} // namespace qm
