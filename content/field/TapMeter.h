#pragma once
// The timed tap's arrow and zones, and the meter the player watches. The arrow and the zones are
// physics objects out of the ball's way (a kinematic arrow sweeping through trigger zones tagged
// "Red", "Yellow", "Orrange-Yellow", "Orange"); the meter on the main menu shows the same zones
// in colour, each with its word, its icon and its own height (so the zones read without colour),
// and a needle that follows the arrow.
namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Code::Game::TimedTap {
class ArrowController;
}

namespace Content {

struct FieldTuning;

class TapMeter {
public:
    static constexpr float kArrowY = -200.0f; // below the field
    static constexpr float kMeterWidth = 900.0f;

    // The arrow and its zones; returns the arrow.
    static Code::Game::TimedTap::ArrowController& BuildArrow(Engine::Scene& scene, const FieldTuning& tuning);
    // The meter under `screen` (the main menu's object), its needle following `arrow`.
    static void BuildMeter(Engine::Scene& scene, Engine::SceneObject& screen,
                           Code::Game::TimedTap::ArrowController& arrow, const FieldTuning& tuning);
};

} // namespace Content
