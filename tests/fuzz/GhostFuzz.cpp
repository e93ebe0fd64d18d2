// The ghost reader on any text (a ghost may come from another player's public key): it never
// crashes, whatever it reads stays within its limits, and that ghost writes to a text that reads
// back as the same ghost (to a hundredth of a unit).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/ghost/GhostPath.h"

namespace {

void Require(bool holds)
{
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Code::Game::Ghost::GhostPath;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<GhostPath> path = GhostPath::Decode(text, problem);
    if (!path) {
        Require(!problem.empty());
        return 0;
    }
    Require(path->samples.size() <= GhostPath::kMaxSamples);
    for (const auto& p : path->samples) Require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    (void)path->At(path->Duration() * 0.5);

    std::string again;
    const std::optional<GhostPath> reread = GhostPath::Decode(path->Encode(), again);
    Require(reread.has_value() && reread->field == path->field && reread->date == path->date &&
            reread->samples.size() == path->samples.size());
    for (std::size_t i = 0; i < path->samples.size(); ++i)
        for (int axis = 0; axis < 3; ++axis)
            Require(std::fabs(reread->samples[i][axis] - path->samples[i][axis]) <= 0.0051f);
    return 0;
}
