#pragma once
// The "details" view of the game-over card: what made this kick long, line by line (the tap's
// rating and what it added to the arc, the flight, what bounces and dunes added, the roll, the
// distance they add up to, the sideways travel from steering, the goal's bonus, the difference
// to the best), and the side view of this kick's height over distance drawn over the best kick's.
// The DETAILS button opens and closes it; a new kick closes it.
//
// Frame tick (stage 4, any clock): once a kick's result is in (KickRecorder::HasResult), its lines
// and picture are made, once per kick; nothing happens on other frames.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Component.h"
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
}

namespace Code::Game::Ghost {

class KickRecorder;
struct KickBreakdown;

class KickDetailsView : public Engine::Component {
public:
    enum Row : std::size_t { Tap, Flight, Bounces, Dunes, Roll, Distance, Steering, Goal, ToBest, kRows };
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 240;

    // Set by the scene assembly.
    Engine::Handle<KickRecorder> recorder;
    Engine::Handle<Engine::UI::Button> toggle;
    Engine::Handle<Engine::SceneObject> panel;
    std::array<Engine::Handle<Engine::UI::TextLabel>, kRows> values;
    Engine::Handle<UI::ItemPicture> picture;
    KickCurve::Look look;
    std::string noGoal = "-";
    std::string noBest = "FIRST";

    bool IsOpen() const;
    void SetOpen(bool open);
    // The text of a line's value as shown.
    const std::string& Value(Row row) const { return shown_[row]; }
    const std::shared_ptr<Engine::Texture>& Picture() const { return texture_; }

    // The lines of `b` (pure; the view shows these).
    static std::array<std::string, kRows> Lines(const KickBreakdown& b, bool hasBest, std::string_view noGoal,
                                                std::string_view noBest);

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "KickDetailsView"; }
    void Describe(nlohmann::json& out) const override;

private:
    void Show(const KickRecorder& from);

    std::array<std::string, kRows> shown_;
    std::shared_ptr<Engine::Texture> texture_;
    double shownKick_ = -1.0;
    bool wasRecording_ = false;
};

} // namespace Code::Game::Ghost
