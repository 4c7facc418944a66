#include "app/rendertask.h"

#include <sys/resource.h>
#include <unistd.h>

#include <utility>

namespace qm {
namespace {

// Lowers the calling thread's priority. On Linux the nice value belongs to the thread, and threads it
// creates inherit it, so the renderer's workers run at the same low priority.
void lowerThisThreadsPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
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
}

void RenderTask::start(Job job, Priority priority) {
    context_ = std::make_unique<Context>();
    finished_.store(false);
    result_.reset();
    worker_ = std::thread([this, job = std::move(job), priority, context = context_.get()] {
        if (priority == Priority::Background) lowerThisThreadsPriority();
        result_.emplace(job(*context));
        finished_.store(true, std::memory_order_release);
    });
}

bool RenderTask::cancel() {
    if (!context_) return false;
    Context::Phase expected = Context::Phase::Working;
    if (!context_->phase.compare_exchange_strong(expected, Context::Phase::Cancelled))
        return expected == Context::Phase::Cancelled;
    context_->control.cancel();
    return true;
}

RenderProgress RenderTask::progress() const {
    return context_ ? context_->control.progress() : RenderProgress{};
}

std::optional<Result<Picture>> RenderTask::takeResult() {
    if (!busy() || !finished()) return std::nullopt;
    worker_.join();
    context_.reset();
    std::optional<Result<Picture>> result = std::move(result_);
    result_.reset();
    return result;
}

} // namespace qm
