#pragma once
// Start-up work that can run beside the main thread: `work` on a worker thread, or, when no thread
// can be spared, run when its result is first taken.
#include <future>
#include <system_error>
#include <utility>

namespace Engine {

template <class Work>
auto OnWorker(Work work) -> std::future<decltype(work())>
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(work));
    }
}

} // namespace Engine
