/*
 * Sets up the customisation part of a scene: loads the item catalogue, builds the menus on the
 * screen components the controller refers to, and adds the object that carries CosmeticUnlocks.
 * The order matters, since the menus use what earlier steps made: the item lists, the ball's
 * renderer and the footballer's render texture. A missing menu is logged and the others are still
 * built.
 */
#include "content/custom/CustomScreens.h"

#include <memory>

#include "content/custom/BuyPopupScreen.h"
#include "content/custom/CardCamera.h"
#include "content/custom/Catalogue.h"
#include "content/custom/CharacterMenuScreen.h"
#include "content/custom/FootballMenuScreen.h"
#include "content/custom/PlayercardLayout.h"
#include "content/custom/PlayercardMenuScreen.h"
#include "content/ui/UiStyle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/ui/custom/CharacterMenuUIController.h"
#include "game/ui/custom/CosmeticUnlocks.h"
#include "game/ui/custom/FootballMenuUIController.h"
#include "game/ui/custom/ItemBuyPopupMenuUIController.h"
#include "game/ui/custom/Playercard.h"
#include "game/ui/custom/PlayercardMenuUIController.h"
#include "game/parabola/ParabolaController.h"

namespace Content {

namespace {

constexpr float kDefaultBallRadius = 0.3f;

// The ball the player kicks: its renderer is the model every ball skin dresses.
Engine::MeshRenderer* BallModel(Code::Game::GameController& controller)
{
    // Gives null when there is no flight controller or no renderer below it; BallMesh accepts
    // that.
    Code::Game::Parabola::ParabolaController* flight = controller.BallParabolaController.Get();
    return flight ? flight->Object().GetComponentInChildren<Engine::MeshRenderer>(true) : nullptr;
}

std::shared_ptr<const Engine::Mesh> BallMesh(const Engine::MeshRenderer* ball)
{
    // A new sphere is made with the radius of the model's bounding sphere, so skins keep the
    // ball's size. No model, no mesh or a radius of 0 all give 0.3.
    const float radius = ball && ball->GetMesh() ? ball->GetMesh()->Sphere().radius : kDefaultBallRadius;
    return std::make_shared<const Engine::Mesh>(
        Engine::MeshBuilder::UvSphere(radius > 0.0f ? radius : kDefaultBallRadius, 32, 20));
}

} // namespace

void BuildCustomScreens(Engine::Scene& scene, Code::Game::GameController& controller,
                        const std::filesystem::path& contentFolder)
{
    // Comes before the layouts, which are styled through UiStyle; without a UI system this step is
    // skipped.
    if (Engine::UI::UiSystem* ui = Engine::UI::UiSystem::Find(scene)) UiStyle::RegisterSprites(ui->Sprites());
    Engine::MeshRenderer* ball = BallModel(controller);
    // Has to precede the screens: CharacterMenuScreen reads the controller's Bodies while it
    // builds.
    Catalogue::Load(contentFolder, controller, BallMesh(ball));

    // One render texture serves both the main card and the player-card menu, so it is made before
    // either.
    const std::shared_ptr<Engine::RenderTexture> footballer = CardCamera::Build(
        scene, controller.PlayerCardPlayerModel.Get(), {controller.mainMenuCard.Get(), controller.bigPlayerCard.Get()});
    if (auto* card = controller.mainMenuCard.Get()) PlayercardLayout::Build(scene, *card, "MainCard", footballer);

    if (auto* screen = controller.characterMenuUIController.Get())
        CharacterMenuScreen::Build(scene, *screen, controller);
    else
        Engine::Log::Error("Customisation: the scene has no character menu");
    if (auto* screen = controller.FootballMenuUIController.Get())
        FootballMenuScreen::Build(scene, *screen, ball);
    else
        Engine::Log::Error("Customisation: the scene has no football menu");
    if (auto* screen = controller.PlayercardMenuUIController.Get())
        PlayercardMenuScreen::Build(scene, *screen, controller, footballer);
    else
        Engine::Log::Error("Customisation: the scene has no player-card menu");
    if (auto* screen = controller.BuyItemPopupUICOntroller.Get())
        BuyPopupScreen::Build(scene, *screen);
    else
        Engine::Log::Error("Customisation: the scene has no purchase popup");

    scene.CreateObject("CosmeticUnlocks").AddComponent<Code::Game::UI::CosmeticUnlocks>();
}

} // namespace Content
