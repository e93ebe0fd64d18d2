#pragma once
// Content made ahead of the scene that needs it, once per content folder: Start begins making it
// on a worker (again only once it has been taken), Take hands it over, waiting for it, or makes it
// at once when nothing was started. Safe to call from any thread.
#include <filesystem>
#include <future>
#include <map>
#include <mutex>

#include "engine/core/OnWorker.h"

namespace Content {

template <class T>
class MadeAhead {
public:
    using Make = T (*)(const std::filesystem::path& contentFolder);

    explicit MadeAhead(Make make) : make_(make) {}

    void Start(const std::filesystem::path& contentFolder)
    {
        const std::lock_guard lock(mutex_);
        if (byFolder_.contains(contentFolder)) return;
        byFolder_[contentFolder] =
            Engine::OnWorker([make = make_, contentFolder] { return make(contentFolder); }).share();
    }

    T Take(const std::filesystem::path& contentFolder)
    {
        std::shared_future<T> started;
        {
            const std::lock_guard lock(mutex_);
            if (const auto it = byFolder_.find(contentFolder); it != byFolder_.end()) {
                started = it->second;
                byFolder_.erase(it);
            }
        }
        return started.valid() ? started.get() : make_(contentFolder);
    }

private:
    Make make_;
    std::mutex mutex_;
    std::map<std::filesystem::path, std::shared_future<T>> byFolder_;
};

} // namespace Content
