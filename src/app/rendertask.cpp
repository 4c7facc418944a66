#include "app/rendertask.h"

#include <sys/resource.h>
#include <unistd.h>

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
    // Workers let go earlier that have ended since are joined now, so they do not pile up.
    std::erase_if(released_, [](Released& r) {
        if (!r.context->finished.load(std::memory_order_acquire)) return false;
        r.thread.join();
        return true;
    });
    context_ = std::make_shared<Context>();
    worker_ = std::thread([job = std::move(job), priority, context = context_] {
        if (priority == Priority::Background) lowerThisThreadsPriority();
        context->result.emplace(job(*context));
        context->finished.store(true, std::memory_order_release);
    });
}

bool RenderTask::cancel() {
    if (!context_) return false;
    Context::Phase expected = Context::Phase::Working;
    if (!context_->phase.compare_exchange_strong(expected, Context::Phase::Cancelled)) return false;
    context_->control.cancel();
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

std::optional<Result<Picture>> RenderTask::takeResult() {
    if (!context_ || !context_->finished.load(std::memory_order_acquire)) return std::nullopt;
    worker_.join();
    std::optional<Result<Picture>> result = std::move(context_->result);
    context_.reset();
    return result;
}

} // namespace qm
