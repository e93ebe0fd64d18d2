/*
 * Builds the timed tap twice from the same tuning: as physics objects and as a picture on the
 * screen. BuildArrow lays trigger boxes along x and returns the arrow that starts at their left;
 * BuildMeter needs that arrow, so it runs second. The meter scales the same zone limits from arrow
 * units to bar units and hands the scale, the arrow and the needle to the TapMeterView. The two
 * sides share no other state, so a changed zone must come from the tuning to show up in both.
 */
#include "content/field/TapMeter.h"

#include <algorithm>
#include <map>

#include "content/field/FieldTuning.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/timedtap/ArrowController.h"
#include "game/timedtap/TapMeterView.h"

namespace Content {

namespace {

using Engine::UI::SpriteShape;

constexpr float kBarHeight = 64.0f;
constexpr float kMeterY = 610.0f; // above the kick button

// Names must match exactly, capitals included; an unknown one gives a circle instead of an error.
SpriteShape IconShape(const std::string& name)
{
    static const std::map<std::string, SpriteShape> shapes{
        {"Cross", SpriteShape::Cross}, {"Ring", SpriteShape::Ring}, {"Check", SpriteShape::Check},
        {"Star", SpriteShape::Star},   {"Plus", SpriteShape::Plus}, {"Circle", SpriteShape::Circle}};
    auto it = shapes.find(name);
    return it == shapes.end() ? SpriteShape::Circle : it->second;
}

// Returns the first look with this tag, or null when there is none. The pointer leads into the
// tuning's own list, so it must not outlive that list.
const FieldTuning::ZoneLook* LookOf(const FieldTuning& t, const std::string& tag)
{
    for (const FieldTuning::ZoneLook& look : t.zoneLooks)
        if (look.tag == tag) return &look;
    return nullptr;
}

} // namespace

Code::Game::TimedTap::ArrowController& TapMeter::BuildArrow(Engine::Scene& scene, const FieldTuning& t)
{
    Engine::SceneObject& root = scene.CreateObject("TapZones");
    // The root sits at x = 0, so a zone's from and to are world x values, on the same axis as the
    // arrow.
    root.GetTransform().SetPosition({0.0f, kArrowY, 0.0f});
    for (const FieldTuning::TapZone& zone : t.tapZones) {
        Engine::SceneObject& z = scene.CreateObject("Zone " + zone.tag, &root);
        z.SetTag(zone.tag);
        // A box is placed by its middle: a zone from 1 to 3 gets its centre at 2 and a width of 2.
        z.GetTransform().SetLocalPosition({(zone.from + zone.to) * 0.5f, 0.0f, 0.0f});
        // The minimum width keeps the box valid when a zone is empty or its ends are swapped.
        z.AddComponent<Engine::BoxCollider>(glm::vec3(std::max(zone.to - zone.from, 0.001f), 0.5f, 0.5f))
            .SetIsTrigger(true);
    }
    Engine::SceneObject& arrowObject = scene.CreateObject("Arrow");
    arrowObject.GetTransform().SetPosition({Code::Game::TimedTap::ArrowController::kLeftX, kArrowY, 0.0f});
    // Kinematic, so gravity and contacts do not move the arrow; its position comes from code.
    arrowObject.AddComponent<Engine::RigidBody>().SetKinematic(true);
    // Very thin, so the arrow touches two neighbouring zones only right at their border.
    arrowObject.AddComponent<Engine::BoxCollider>(glm::vec3(0.004f, 0.1f, 0.1f));
    return arrowObject.AddComponent<Code::Game::TimedTap::ArrowController>();
}

void TapMeter::BuildMeter(Engine::Scene& scene, Engine::SceneObject& screen,
                          Code::Game::TimedTap::ArrowController& arrow, const FieldTuning& t)
{
    Engine::SceneObject& meter = UiStyle::Rect(scene, screen, "TapMeter");
    UiStyle::Place(meter, {0.5f, 0.0f}, {kMeterWidth + 60.0f, 200.0f}, {0.0f, kMeterY}, {0.5f, 0.0f});
    Engine::UI::Image& panel = UiStyle::Panel(scene, meter, "Panel");
    UiStyle::Fill(panel.Object());

    Engine::SceneObject& bar = UiStyle::Rect(scene, meter, "Bar");
    UiStyle::Place(bar, {0.5f, 0.0f}, {kMeterWidth, kBarHeight}, {0.0f, 30.0f}, {0.5f, 0.0f});
    Engine::UI::Image& well = UiStyle::Image(scene, bar, "Well", UiStyle::InsetSprite(14.0f));
    UiStyle::Fill(well.Object(), -6.0f);

    const float span = 2.0f * t.arrowHalfSpan;
    for (const FieldTuning::TapZone& zone : t.tapZones) {
        const FieldTuning::ZoneLook* look = LookOf(t, zone.tag);
        const glm::vec4 color = look ? look->color : glm::vec4(1.0f);
        const float relative = look ? std::clamp(look->height, 0.2f, 1.0f) : 1.0f;
        // Shifts the range from -arrowHalfSpan..+arrowHalfSpan to 0..kMeterWidth. With a half span
        // of 1, a zone from -0.5 to 0.5 starts at 0.5 / 2 * 900 = 225 and is 450 wide.
        const float left = (zone.from + t.arrowHalfSpan) / span * kMeterWidth;
        const float width = (zone.to - zone.from) / span * kMeterWidth;
        // Even the lowest look stays readable: a relative height of 0.2 gives 64 * 0.64, about 41,
        // and 1 gives the full 64.
        const float height = kBarHeight * (0.55f + 0.45f * relative);

        Engine::UI::Image& segment =
            UiStyle::Image(scene, bar, "Zone " + zone.tag, Engine::UI::Sprite::Rounded(8.0f, color));
        // Two units are taken off each side, which leaves a gap of 4 between zones that touch.
        UiStyle::Place(segment.Object(), {0.0f, 0.5f}, {width - 4.0f, height}, {left + 2.0f, 0.0f}, {0.0f, 0.5f});
        // A zone without a look still shows, as a plain white segment of full height.
        if (!look) continue;
        Engine::UI::TextLabel& word =
            UiStyle::Label(scene, segment.Object(), "Word", look->label, 26.0f, UiStyle::kInk);
        word.ClearShadow();
        UiStyle::Fill(word.Object(), 7.0f); // clear of the cell's rounded edges
        Engine::UI::Image& icon = UiStyle::Image(scene, segment.Object(), "Icon",
                                                 UiStyle::IconSprite(IconShape(look->icon), color, UiStyle::kInk));
        icon.SetPreserveAspect(true);
        UiStyle::Place(icon.Object(), {0.5f, 1.0f}, {34.0f, 34.0f}, {0.0f, 8.0f}, {0.5f, 0.0f});
    }

    Engine::UI::TextLabel& hint = UiStyle::Label(scene, meter, "Hint", "TAP ON THE STAR", 28.0f, UiStyle::kMuted);
    UiStyle::Place(hint.Object(), {0.5f, 1.0f}, {600.0f, 40.0f}, {0.0f, -10.0f}, {0.5f, 1.0f});

    Engine::SceneObject& needle = UiStyle::Rect(scene, bar, "Needle");
    // Anchored at the middle of the bar, which is where arrow position 0 falls on the scale above.
    UiStyle::Place(needle, {0.5f, 0.5f}, {30.0f, kBarHeight + 40.0f}, {0.0f, 0.0f});
    Engine::UI::Image& rim = UiStyle::Image(scene, needle, "Rim", Engine::UI::Sprite::Rounded(4.0f, UiStyle::kWhite));
    UiStyle::Place(rim.Object(), {0.5f, 0.5f}, {12.0f, kBarHeight + 26.0f}, {0.0f, 0.0f});
    Engine::UI::Image& line = UiStyle::Image(scene, needle, "Line", Engine::UI::Sprite::Rounded(2.0f, UiStyle::kInk));
    // Narrower and shorter than the rim, so a white border of 3.5 at the sides and 3 at the ends
    // keeps the needle visible over any zone colour.
    UiStyle::Place(line.Object(), {0.5f, 0.5f}, {5.0f, kBarHeight + 20.0f}, {0.0f, 0.0f});
    Engine::UI::Sprite tip = Engine::UI::Sprite::Icon(SpriteShape::Play, UiStyle::kWhite);
    tip.rotationDegrees = -90.0f; // pointing down at the bar
    Engine::UI::Image& head = UiStyle::Image(scene, needle, "Tip", tip);
    UiStyle::Place(head.Object(), {0.5f, 1.0f}, {40.0f, 34.0f}, {0.0f, 6.0f}, {0.5f, 0.0f});

    auto& view = meter.AddComponent<Code::Game::TimedTap::TapMeterView>();
    // These must be the same span and width that placed the segments, or the needle and the zones
    // would disagree.
    view.HalfSpan = t.arrowHalfSpan;
    view.HalfWidth = kMeterWidth * 0.5f;
    view.Assign(&arrow, &Engine::UI::RectTransform::Of(needle));
}

} // namespace Content
