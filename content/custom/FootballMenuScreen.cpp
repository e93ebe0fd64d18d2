/*
 * Builds the football menu's widgets under the controller's own object and then stores them in its
 * fields. The shared top bar and carousel come first because the wiring at the end needs their
 * pointers.
 */
#include "content/custom/FootballMenuScreen.h"

#include "content/custom/CustomUi.h"
#include "content/custom/ItemButtons.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/custom/FootballMenuUIController.h"

namespace Content {

void FootballMenuScreen::Build(Engine::Scene& scene, Code::Game::UI::FootballMenuUIController& screen,
                               Engine::MeshRenderer* ball)
{
    Engine::SceneObject& root = screen.Object();
    const CustomUi::TopBar top = CustomUi::BuildTopBar(scene, root, "Football", true);
    Engine::UI::Button& kit =
        UiStyle::IconButton(scene, *top.root, "FootballKitButton", UiStyle::Tone::Orange,
                            UiStyle::IconSprite(Engine::UI::SpriteShape::Shirt, UiStyle::kWhite, UiStyle::kInk), 0.6f);
    // Stands one edge width to the left of the settings button: that one covers 36 to 156 units
    // from the right, and this one starts at 36 * 2 + 120 = 192.
    UiStyle::Place(kit.Object(), {1.0f, 1.0f}, {CustomUi::kRoundButton, CustomUi::kRoundButton},
                   {-CustomUi::kEdge * 2.0f - CustomUi::kRoundButton, -CustomUi::kEdge}, {1.0f, 1.0f});
    Engine::UI::TextLabel& caption = UiStyle::Label(scene, kit.Object(), "Caption", "KIT", UiStyle::kSmallSize);
    UiStyle::Place(caption.Object(), {0.5f, 0.0f}, {200.0f, 44.0f}, {0.0f, -6.0f}, {0.5f, 1.0f});

    const CustomUi::Carousel carousel =
        CustomUi::BuildCarousel(scene, root, "Football", {1040.0f, 470.0f}, "Footballs");

    screen.ScrollViewContainer = carousel.container;
    screen.mainMenu = top.back;
    screen.clothingMenu = &kit;
    screen.holder = carousel.content;
    // This is a template and not a button: the cards are made from it later.
    screen.unlockableFootballButton = ItemButtons::Football();
    screen.Settings = top.settings;
    // A missing ball is no reason to stop: the menu is still built, and both ball fields are set
    // to null.
    if (!ball) Engine::Log::Warning("Football menu: the scene has no ball model; ball skins change nothing");
    screen.BallMeshHolder = ball;
    screen.BallMeshRenderer = ball;
}

} // namespace Content
