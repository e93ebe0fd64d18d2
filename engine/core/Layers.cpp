/*
 * Maps names to positions in one process-wide list guarded by one mutex; entries are appended and
 * never removed or moved, so an index stays valid once given out.
 */
#include "engine/core/Layers.h"

#include <mutex>
#include <vector>

namespace Engine {
namespace {
std::mutex& Mutex()
{
    static std::mutex m;
    return m;
}
std::vector<std::string>& Names()
{
    static std::vector<std::string> names{"Default"};
    return names;
}
} // namespace

int Layers::Index(std::string_view name)
{
    std::lock_guard lock(Mutex());
    auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // The first name added gets 1, because Default already holds 0.
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

std::string Layers::Name(int index)
{
    std::lock_guard lock(Mutex());
    auto& names = Names();
    return index >= 0 && static_cast<std::size_t>(index) < names.size() ? names[static_cast<std::size_t>(index)]
                                                                        : std::string();
}

} // namespace Engine
