#pragma once
// The line on the game-over card after a new best: "#37 in the world · #2 in Netherlands". The
// card never waits for it: once the new-best banner shows, the best goes to its boards
// (PlayFabService::PushBoards), the line stays hidden until those pushes have answered (or
// kSettleSeconds have passed), then the player's places on the world board and on the home
// country's board are read, and the line shows when both answers are in ("#37 in the world"
// alone when the home board does not list the player). A failed read leaves it hidden; answers
// that come after the card has gone are dropped.
//
// Hooks: frame tick (real clock) watches the banner and sends the reads.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {
class TextLabel;
}

namespace Code::Game {
class GameController;
}

namespace Code::Game::UI {

class BestRankLine : public Engine::Component {
public:
    static constexpr std::chrono::seconds kSettleSeconds{3};

    // Set by the scene assembly.
    Engine::Handle<Engine::SceneObject> newBestBanner;
    Engine::Handle<Engine::UI::TextLabel> label;
    Engine::Handle<Code::Game::GameController> controller;
    std::string format = "#{world} in the world \u00b7 #{nation} in {country}";
    std::string worldOnlyFormat = "#{world} in the world";

    void OnUpdate() override;
    std::string_view TypeName() const override { return "BestRankLine"; }
    // Adds "shown" (the line, "" while hidden).
    void Describe(nlohmann::json& out) const override;

private:
    void Arm();
    void Disarm();
    void SendReads();
    void Answered();

    bool armed_ = false;
    bool sent_ = false;
    std::chrono::steady_clock::time_point armedAt_{};
    std::uint64_t generation_ = 0;
    int answers_ = 0;
    std::optional<std::int64_t> worldPlace_;
    std::optional<std::int64_t> nationPlace_;
    std::string countryName_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Code::Game::UI
