/*
 * Lays out what the player sees during a kick: a pause button, a distance pill and a steering
 * hint. Build hangs the three from the screen's root object, each anchored to its own edge or
 * corner. It then gives the controller the button and the distance label, while the hint gets its
 * own InputHint component and is not passed to the controller.
 */
#include "content/screens/InGameScreen.h"

#include "content/screens/LoopTuning.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/InputHint.h"

namespace Content {

void InGameScreen::Build(Engine::Scene& scene, Code::Game::UI::InGameUIController& screen, const LoopTuning& tuning)
{
    Engine::SceneObject& root = screen.Object();
    using Engine::UI::SpriteShape;

    Engine::UI::Button& pause = UiStyle::IconButton(scene, root, "PauseButton", UiStyle::Tone::Blue,
                                                    UiStyle::IconSprite(SpriteShape::Pause), 0.5f);
    // Same size and offsets as the settings button on the game-over screen, so the corner button
    // does not jump between the two. Change both together.
    UiStyle::Place(pause.Object(), {1.0f, 1.0f}, {120.0f, 120.0f}, {-36.0f, -28.0f}, {1.0f, 1.0f});

    Engine::UI::Image& pill = UiStyle::Image(scene, root, "DistancePill", UiStyle::PillSprite());
    UiStyle::Place(pill.Object(), {0.5f, 1.0f}, {420.0f, 170.0f}, {0.0f, -36.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& caption =
        UiStyle::Label(scene, pill.Object(), "DistanceCaption", tuning.Text("distance"), 32.0f, UiStyle::kMuted);
    UiStyle::Place(caption.Object(), {0.5f, 1.0f}, {380.0f, 46.0f}, {0.0f, -14.0f}, {0.5f, 1.0f});
    // The "0" stands only until the label is first written through screen.distanceText.
    Engine::UI::TextLabel& distance = UiStyle::Label(scene, pill.Object(), "DistanceText", "0", 84.0f);
    UiStyle::Place(distance.Object(), {0.5f, 0.0f}, {380.0f, 106.0f}, {0.0f, 10.0f}, {0.5f, 0.0f});

    Engine::UI::Image& hintPill = UiStyle::Image(scene, root, "SteerHint", UiStyle::PillSprite());
    UiStyle::Place(hintPill.Object(), {0.5f, 0.0f}, {640.0f, 96.0f}, {0.0f, 90.0f}, {0.5f, 0.0f});
    Engine::UI::Image& left =
        UiStyle::Image(scene, hintPill.Object(), "Left", UiStyle::IconSprite(SpriteShape::BackChevron));
    left.SetPreserveAspect(true);
    UiStyle::Place(left.Object(), {0.0f, 0.5f}, {56.0f, 56.0f}, {24.0f, 0.0f}, {0.0f, 0.5f});
    Engine::UI::Image& right =
        UiStyle::Image(scene, hintPill.Object(), "Right", UiStyle::IconSprite(SpriteShape::BackChevron));
    right.SetPreserveAspect(true);
    // Both arrows use the same chevron, and this one is turned by half a circle to point the other
    // way. The auto variable is a copy, so the rotation has no effect until SetSprite puts it
    // back.
    auto rightSprite = right.GetSprite();
    rightSprite.rotationDegrees = 180.0f;
    right.SetSprite(rightSprite);
    UiStyle::Place(right.Object(), {1.0f, 0.5f}, {56.0f, 56.0f}, {-24.0f, 0.0f}, {1.0f, 0.5f});
    Engine::UI::TextLabel& hint = UiStyle::Label(scene, hintPill.Object(), "Text", tuning.Text("steerHint"), 36.0f);
    UiStyle::Place(hint.Object(), {0.5f, 0.5f}, {500.0f, 56.0f}, {0.0f, 0.0f});
    auto& steerHint = hintPill.Object().AddComponent<Code::Game::UI::InputHint>();
    steerHint.label = &hint;
    // InputHint gets three texts, the last two the same. The first equals the text the label was
    // built with, so the two should be changed together.
    steerHint.texts = {tuning.Text("steerHint"), tuning.Text("steerKeyHint"), tuning.Text("steerKeyHint")};

    // The pause button goes into the controller's Settings field; there is no separate field for
    // it here.
    screen.Settings = &pause;
    screen.distanceText = &distance;
}

} // namespace Content
