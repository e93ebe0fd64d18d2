#pragma once
// The four tap models, one data asset per zone colour ("data/kick/tap-*.json"): the colour, the
// rating it earns, the popup's words and the camera damping of the kick. A file that cannot be
// read, or a model without a colour, a rating or words, is logged and left out (the tap then
// ignores that colour).
#include <filesystem>
#include <memory>
#include <vector>

#include "game/timedtap/TimedTapModel.h"

namespace Content {

class TapModels {
public:
    static constexpr const char* kFiles[] = {"data/kick/tap-red.json", "data/kick/tap-orange.json",
                                             "data/kick/tap-orange-yellow.json", "data/kick/tap-yellow.json"};

    static std::vector<std::shared_ptr<const Code::Game::TimedTap::TimedTapModel>>
    Load(const std::filesystem::path& contentFolder);
};

} // namespace Content
