// The loop's per-frame work allocates nothing once it runs: the currency display rewriting its
// amounts and rebuilding its row, the live distance of the in-game screen, the Score x2 button
// following the advert's readiness and the advertising service watching the screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/kick/Ball.h"
#include "game/ui/AdvertisementService.h"
#include "game/ui/CurrencyContainer.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ui/RewardedVideoAdButton.h"
#include "tests/support/TempFolder.h"
#include "tests/support/AllocationCounter.h"

namespace {

template <class T>
T& Need(T* pointer)
{
    if (!pointer) throw std::logic_error("a part of the scene the test needs is missing");
    return *pointer;
}

TEST(LoopAllocationTest, TheLoopsFrameTicksAllocateNothing)
{
    TestSupport::TempFolder folder;
    Engine::Scene scene;
    Engine::PlatformServices::Options options;
    options.dataFolder = folder.Path();
    scene.AddSystem<Engine::PlatformServices>(options);
    scene.Load([](Engine::Scene& s) { Content::BuildGameScene(s); });
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);

    auto& controller = Need(scene.FindObjectOfType<Code::Game::GameController>());
    auto& currency = Need(scene.FindObjectOfType<Code::Game::UI::CurrencyContainer>());
    auto& inGame = Need(controller.InGameUIController.Get());
    auto& offer = Need(scene.FindObjectOfType<RewardedVideoAdButton>(true));
    auto& ads = Need(scene.FindObjectOfType<AdvertisementService>());
    auto& ball = Code::Game::Parabola::Ball::Instance();
    inGame.Open(0.0f);
    for (int i = 0; i < 5; ++i) scene.Tick(1.0f / 60.0f);

    // The counter sees allocations at all: a long text goes to the heap.
    TestSupport::Allocations::StartCounting();
    const std::string longText(200, 'x');
    EXPECT_GT(TestSupport::Allocations::StopCounting(), 0);
    EXPECT_EQ(longText.size(), 200u);

    TestSupport::Allocations::StartCounting();
    for (int frame = 0; frame < 200; ++frame) {
        controller.PlayerData.Inventory.SoftCurrency = 1000 + frame * 37;
        controller.PlayerData.Inventory.HardCurrency = frame;
        ball.Object().GetTransform().SetPosition({0.0f, 1.0f, static_cast<float>(frame) * 3.3f});
        currency.OnUpdate();
        inGame.OnUpdate();
        offer.OnUpdate();
        ads.OnUpdate();
    }
    EXPECT_EQ(TestSupport::Allocations::StopCounting(), 0);
}

} // namespace
