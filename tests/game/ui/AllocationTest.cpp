// The loop's per-frame work allocates nothing once it runs: the currency display rewriting its
// amounts and rebuilding its row, the live distance of the in-game screen, the Score x2 button
// following the advert's readiness and the advertising service watching the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/parabola/Ball.h"
#include "game/ads/AdvertisementService.h"
#include "game/ui/CurrencyContainer.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/InGameUIController.h"
#include "game/ads/RewardedVideoAdButton.h"
#include "tests/support/Ref.h"
#include "tests/support/WholeGame.h"
#include "tests/support/AllocationCounter.h"

namespace {

using TestSupport::Ref;

TEST(LoopAllocationTest, TheLoopsFrameTicksAllocateNothing)
{
    TestSupport::WholeGame game;
    game.Start();
    game.Tick(30);
    Engine::Scene& scene = game.Scene();

    auto& controller = Ref(scene.FindObjectOfType<Code::Game::GameController>());
    auto& currency = Ref(scene.FindObjectOfType<Code::Game::UI::CurrencyContainer>());
    auto& inGame = Ref(controller.InGameUIController.Get());
    auto& offer = Ref(scene.FindObjectOfType<RewardedVideoAdButton>(true));
    auto& ads = Ref(scene.FindObjectOfType<AdvertisementService>());
    auto& ball = Code::Game::Parabola::Ball::Instance();
    inGame.Open(0.0f);
    game.Tick(5);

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
