/*
 * Builds a card's face in fixed design units and lets one scale on the frame fit it to the card.
 * The layers hang under that frame, so their coordinates do not depend on the card's real size.
 * Build reads the card's rectangle, adds the layers from the background forwards, and ends by
 * giving the card pointers to the labels and pictures that show its data.
 */
#include "content/custom/PlayercardLayout.h"

#include <algorithm>

#include "content/ui/UiStyle.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/UiTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/ItemPicture.h"
#include "game/ui/custom/Playercard.h"

namespace Content {

namespace {

using Engine::UI::Sprite;
using Engine::UI::SpriteShape;

constexpr glm::vec4 kFrameTop{1.0f, 0.88f, 0.42f, 1.0f};
constexpr glm::vec4 kFrameBottom{0.80f, 0.52f, 0.08f, 1.0f};

// Makes a picture slot with the RawImage and the ItemPicture on the same object, the RawImage
// first. It takes no pointer hits, and with preserveAspect false the picture may stretch to its
// rectangle.
Code::Game::UI::ItemPicture& Picture(Engine::Scene& scene, Engine::SceneObject& parent, const std::string& name,
                                     bool preserveAspect)
{
    Engine::SceneObject& object = UiStyle::Rect(scene, parent, name);
    auto& raw = object.AddComponent<Engine::UI::RawImage>();
    raw.SetPreserveAspect(preserveAspect);
    raw.SetRaycastTarget(false);
    return object.AddComponent<Code::Game::UI::ItemPicture>();
}

// A stat box: its caption over its value, both large enough to read on the small card of the
// main menu (about half the design size).
Engine::UI::TextLabel& Stat(Engine::Scene& scene, Engine::SceneObject& face, const std::string& prefix,
                            const char* name, const char* caption, glm::vec2 position)
{
    // Only the value label is returned, for the card to fill in. The prefix keeps the names of two
    // cards' boxes apart.
    Engine::UI::Image& box =
        UiStyle::Image(scene, face, prefix + name + "Box", Sprite::Rounded(22.0f, {0.02f, 0.04f, 0.14f, 0.62f}));
    UiStyle::Place(box.Object(), {0.5f, 1.0f}, {272.0f, 104.0f}, position, {0.5f, 1.0f});
    Engine::UI::TextLabel& label = UiStyle::Label(scene, box.Object(), prefix + name + "Caption", caption, 42.0f,
                                                  {1.0f, 0.86f, 0.42f, 1.0f}, Engine::UI::Alignment::MiddleLeft);
    UiStyle::Place(label.Object(), {0.0f, 1.0f}, {244.0f, 50.0f}, {14.0f, -2.0f}, {0.0f, 1.0f});
    Engine::UI::TextLabel& value = UiStyle::Label(scene, box.Object(), prefix + name, "0", 48.0f, UiStyle::kWhite,
                                                  Engine::UI::Alignment::MiddleRight);
    UiStyle::Place(value.Object(), {1.0f, 0.0f}, {240.0f, 56.0f}, {-14.0f, 2.0f}, {1.0f, 0.0f});
    return value;
}

} // namespace

// The card's rectangle must be final before this runs: its size is read once and nothing here
// rescales the face later. Nothing looks for an earlier face either, so a second call would add
// another.
void PlayercardLayout::Build(Engine::Scene& scene, Code::Game::UI::Playercard& card, const std::string& prefix,
                             const std::shared_ptr<Engine::RenderTexture>& footballer)
{
    Engine::SceneObject& holder = card.Object();
    const glm::vec2 size = Engine::UI::RectTransform::Of(holder).Size();
    // The smaller ratio keeps the whole face inside the card undistorted: 300 x 500 gives min(0.5,
    // 0.588) = 0.5, a face of 300 x 425. The floor of 0.05 keeps the scale above zero for an empty
    // rectangle.
    const float scale = std::max(0.05f, std::min(size.x / kDesignSize.x, size.y / kDesignSize.y));

    Engine::UI::Image& frame =
        UiStyle::Image(scene, holder, prefix + "Face", Sprite::VerticalGradient(kFrameTop, kFrameBottom, 46.0f));
    UiStyle::Place(frame.Object(), {0.5f, 0.5f}, kDesignSize, {0.0f, 0.0f});
    frame.Object().GetTransform().SetLocalScale({scale, scale, 1.0f});
    Engine::SceneObject& face = frame.Object();

    Code::Game::UI::ItemPicture& background = Picture(scene, face, prefix + "Background", false);
    UiStyle::Fill(background.Object(), 14.0f);
    Engine::UI::Image& shade =
        UiStyle::Image(scene, face, prefix + "Shade",
                       Sprite::VerticalGradient({0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.02f, 0.1f, 0.55f}, 34.0f));
    // 572 is the design width of 600 less the background's inset of 14 on both sides, so the
    // darkening lines up with the picture.
    UiStyle::Place(shade.Object(), {0.5f, 0.0f}, {572.0f, 360.0f}, {0.0f, 14.0f}, {0.5f, 0.0f});

    Engine::SceneObject& model = UiStyle::Rect(scene, face, prefix + "Footballer");
    UiStyle::Place(model, {0.5f, 1.0f}, {520.0f, 440.0f}, {0.0f, -70.0f}, {0.5f, 1.0f});
    auto& modelImage = model.AddComponent<Engine::UI::RawImage>();
    modelImage.SetRaycastTarget(false);
    if (footballer) modelImage.SetTexture(Engine::ToUiTexture(*footballer));

    Engine::UI::Image& badge = UiStyle::Image(scene, face, prefix + "LevelBadge",
                                              Sprite::Icon(SpriteShape::Circle, {0.10f, 0.14f, 0.34f, 1.0f}));
    UiStyle::Place(badge.Object(), {0.0f, 1.0f}, {138.0f, 138.0f}, {34.0f, -34.0f}, {0.0f, 1.0f});
    Engine::UI::Image& ring = UiStyle::Image(scene, badge.Object(), "Ring", Sprite::Icon(SpriteShape::Ring, kFrameTop));
    UiStyle::Fill(ring.Object());
    Engine::UI::TextLabel& level = UiStyle::Label(scene, badge.Object(), prefix + "PlayerLevel", "1", 60.0f);
    UiStyle::Place(level.Object(), {0.5f, 0.5f}, {110.0f, 64.0f}, {0.0f, 16.0f});
    Engine::UI::TextLabel& lvl =
        UiStyle::Label(scene, badge.Object(), prefix + "PlayerLevelCaption", "LVL", 42.0f, kFrameTop);
    UiStyle::Place(lvl.Object(), {0.5f, 0.0f}, {110.0f, 44.0f}, {0.0f, 12.0f}, {0.5f, 0.0f});

    // The white shows as a rim of 6 round the flag: 162 x 112 leaves 150 x 100, three to two.
    Engine::UI::Image& flagFrame =
        UiStyle::Image(scene, face, prefix + "FlagFrame", Sprite::Rounded(12.0f, UiStyle::kWhite));
    UiStyle::Place(flagFrame.Object(), {1.0f, 1.0f}, {162.0f, 112.0f}, {-34.0f, -46.0f}, {1.0f, 1.0f});
    Code::Game::UI::ItemPicture& flag = Picture(scene, flagFrame.Object(), prefix + "Flag", false);
    UiStyle::Fill(flag.Object(), 6.0f);

    Engine::UI::Image& banner =
        UiStyle::Image(scene, face, prefix + "NameBanner", Sprite::Rounded(30.0f, {0.06f, 0.09f, 0.24f, 0.92f}));
    // Rows are measured down from the top: the footballer from 70 to 510, the banner from 514 to
    // 610, the stat boxes from 620 to 724 and 732 to 836. That ends 14 above the bottom, level
    // with the background.
    UiStyle::Place(banner.Object(), {0.5f, 1.0f}, {548.0f, 96.0f}, {0.0f, -514.0f}, {0.5f, 1.0f});
    Engine::UI::TextLabel& name = UiStyle::Label(scene, banner.Object(), prefix + "PlayerName", "Player name", 54.0f);
    UiStyle::Fill(name.Object(), 18.0f);

    card.PlayerName = &name;
    card.PlayerLevel = &level;
    // Each Stat call builds its box and wires it at once. Centres at -142 and 142 with a width of
    // 272 leave a gap of 12 between the columns.
    card.TopDistance = &Stat(scene, face, prefix, "TopDistance", "DIST", {-142.0f, -620.0f});
    card.TopHeight = &Stat(scene, face, prefix, "TopHeight", "HEIGHT", {142.0f, -620.0f});
    card.TopSpeed = &Stat(scene, face, prefix, "TopSpeed", "SPEED", {-142.0f, -732.0f});
    card.Goals = &Stat(scene, face, prefix, "Goals", "GOALS", {142.0f, -732.0f});
    card.Country = &flag;
    card.Background = &background;
}

} // namespace Content
