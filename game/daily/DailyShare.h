#pragma once
// The day's card on the game-over screen after a kick of the day: the date, the distance, the
// player's rank on the day's board (once known) and the side view of the kick over the one it
// raced. Its SHARE button makes a picture of the card (through the card's ShareButton, like the
// player card's) and the one line for chat, "Kick of the day 2026-12-24: 1,234 · #12", written
// beside the picture as "Kick of the day.txt" and logged.
//
// Frame tick (stage 4, any clock): the card is shown while the game-over screen follows a kick of
// the day, and filled once per kick when its result is in; a second later the day's board is asked
// for the player's place (around the player, one row).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/ghost/KickCurve.h"

namespace Engine {
class Texture;
namespace UI {
class Button;
class TextLabel;
} // namespace UI
} // namespace Engine

namespace Code::Game::UI {
class ItemPicture;
class ShareButton;
} // namespace Code::Game::UI

namespace Code::Game::Ghost {
class KickRecorder;
}

namespace Code::Game::Daily {

class DailyShare : public Engine::Component {
public:
    static constexpr const char* kTextFileName = "Kick of the day.txt";
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 200;

    // Set by the scene assembly.
    Engine::Handle<Ghost::KickRecorder> recorder;
    Engine::Handle<Engine::SceneObject> card;
    Engine::Handle<Engine::UI::TextLabel> dateText;
    Engine::Handle<Engine::UI::TextLabel> distanceText;
    Engine::Handle<Engine::UI::TextLabel> rankText;
    Engine::Handle<UI::ItemPicture> picture;
    Engine::Handle<Engine::UI::Button> shareButton;
    Engine::Handle<UI::ShareButton> capture; // captures the card's face
    Ghost::KickCurve::Look look;

    // "Kick of the day 2026-12-24: 1,234 · #12" (no rank part while the rank is unknown).
    static std::string Line(std::string_view date, float distance, std::optional<int> rank);

    // The player's place on the day's board (1 for the leader), when the board has answered.
    void SetRank(std::optional<int> rank);
    std::optional<int> Rank() const { return rank_; }
    bool Shown() const;
    const std::string& ShareLine() const { return line_; }
    // The SHARE button: the picture of the card and the line beside it.
    void Share();

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "DailyShare"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Fill(const Ghost::KickRecorder& from);
    void WriteLine();
    // Asks the day's board for the player's place once the day's best has had time to arrive.
    Engine::Routine AskRank();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::optional<int> rank_;
    std::string date_;
    float distance_ = 0.0f;
    std::string line_;
    std::shared_ptr<Engine::Texture> texture_;
    double shownKick_ = -1.0;
    bool dailyRun_ = false;
};

} // namespace Code::Game::Daily
