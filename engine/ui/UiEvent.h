#pragma once
// A list of listeners raised together (button clicks, text changes). Listeners run in the order
// they were added; one that throws is logged and the others still run. Adding or removing
// listeners from inside a listener is safe: the change applies to the next Invoke.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine::UI {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        const int id = nextId_++;
        entries_.push_back({id, std::move(listener), false});
        return id;
    }
    void RemoveListener(int id)
    {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void RemoveAllListeners()
    {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }
    std::size_t ListenerCount() const
    {
        std::size_t n = 0;
        for (const auto& e : entries_)
            if (!e.removed) ++n;
        return n;
    }

    void Invoke(Args... args)
    {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].removed) continue;
            try {
                entries_[i].listener(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI event listener failed: ") + e.what());
            } catch (...) {
                Log::Error("UI event listener failed");
            }
        }
        --depth_;
        Compact();
    }

private:
    struct Entry {
        int id;
        Listener listener;
        bool removed;
    };

    void Compact()
    {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

} // namespace Engine::UI
