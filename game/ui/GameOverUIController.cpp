/*
 * Fills and runs the card at the end of a run. Opening waits for the animation time, settles the
 * double-score offer, writes the result and only then activates the panel; from there OnUpdate
 * counts the reward up for as long as ResultStands holds. targetReward_, shownReward_, countFrom_
 * and countElapsed_ carry the count from frame to frame. Retry pays the reward and then resets the
 * game.
 */
#include "game/ui/GameOverUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameController.h"
#include "game/daily/DailyKick.h"
#include "game/parabola/Ball.h"
#include "game/core/AudioController.h"
#include "game/ads/RewardedVideoAdButton.h"
#include "game/ui/SettingsMenuUIController.h"

namespace Code::Game::UI {

void GameOverUIController::OnInitialize()
{
    BaseUIController::OnInitialize();
    if (Engine::UI::Button* button = retry.Get()) button->OnClick().AddListener([this] { Retry(); });
    if (Engine::UI::Button* button = retry.Get()) button->AddKeyRole(Engine::UI::KeyRole::Primary);
    if (Engine::UI::Button* button = Settings.Get()) button->OnClick().AddListener([this] { OpenSettings(); });
    Close(0.0f);
}

Engine::Routine GameOverUIController::HandleScreenOpening()
{
    co_await Engine::Wait::Seconds(OpenAnimTime);
    DecideScoreX2();
    ShowResult();
    SetPanelGroupActive(true);
}

Engine::Routine GameOverUIController::HandleScreenClosing() { return StandardClosing(); }

void GameOverUIController::DecideScoreX2()
{
    Code::Game::GameController* controller = GameController.Get();
    if (!controller) return;
    PlayerSettings& settings = controller->PlayerData.Settings;
    const bool offer = settings.Shots >= settings.ShotsTillNextDoubleScore;
    // Shots = 4 against a threshold of 4 already makes the offer; Shots then starts again from 0
    // against a newly drawn threshold. Range leaves out its upper bound, so the + 1 lets
    // kMaxShotsTillOffer come up.
    if (offer) {
        settings.ShotsTillNextDoubleScore = GetScene().GetRandom().Range(kMinShotsTillOffer, kMaxShotsTillOffer + 1);
        settings.Shots = 0;
    }
    // Set for both outcomes, so a button left from an earlier card goes away when there is no
    // offer now.
    if (RewardedVideoAdButton* button = Scorex2.Get()) button->Object().SetActive(offer);
}

void GameOverUIController::Retry()
{
    // Pay before the reset: the reward belongs to the run that ResetGame ends, and ResetGame
    // itself pays nothing.
    Parabola::Ball::Instance().AddFinalCurrecny();
    AudioController::Instance().StopCheerEffect();
    ResetGame();
}

void GameOverUIController::ResetGame()
{
    if (Code::Game::GameController* controller = GameController.Get()) controller->Reset();
}

void GameOverUIController::OpenSettings()
{
    Code::Game::GameController* controller = GameController.Get();
    if (SettingsMenuUIController* settings = controller ? controller->SettingsMenuUIController.Get() : nullptr)
        settings->Open(0.0f);
}

// The result stands from the end of the run until Retry pays it or a reset brings the ball back;
// a screen fading out after that keeps the last result it showed.
bool GameOverUIController::ResultStands() const
{
    const Engine::UI::PanelGroup* group = GetPanelGroup();
    const Parabola::Ball* ball = Parabola::Ball::Registered();
    return group && group->Interactable() && ball && ball->grounded;
}

void GameOverUIController::OnUpdate()
{
    if (!ResultStands() || targetReward_ < 0) return;
    CountReward(GetScene().Time().FrameDelta());
}

void GameOverUIController::CountReward(float dt)
{
    const Parabola::Ball* ball = Parabola::Ball::Registered();
    if (!ball) return;
    // A reward that changes while the card is up restarts the timing but counts on from the number
    // on show, so the text does not jump back to zero.
    if (ball->lastCurrencyReward != targetReward_) {
        countFrom_ = static_cast<float>(std::max(shownReward_, 0));
        targetReward_ = ball->lastCurrencyReward;
        countElapsed_ = 0.0f;
    }
    countElapsed_ += dt;
    const float t = countSeconds > 0.0f ? std::min(1.0f, countElapsed_ / countSeconds) : 1.0f;
    // Cubic ease-out: at half time t = 0.5 gives 1 - 0.125 = 0.875, so a reward of 40 counted from
    // 0 already reads +35.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const auto value =
        static_cast<std::int32_t>(std::lround(countFrom_ + (static_cast<float>(targetReward_) - countFrom_) * eased));
    if (value == shownReward_) return;
    shownReward_ = value;
    if (Engine::UI::TextLabel* label = rewardText.Get()) label->SetText("+" + std::to_string(value));
}

void GameOverUIController::ShowResult()
{
    const Parabola::Ball* ball = Parabola::Ball::Registered();
    if (!ball) return;
    // OnUpdate takes a negative target as nothing to count; the zeros at the end of this method
    // let it start.
    shownReward_ = -1;
    targetReward_ = -1;
    if (Engine::UI::TextLabel* label = rewardText.Get()) label->SetText("+0");
    if (Engine::UI::TextLabel* label = titleText.Get()) label->SetText(ball->HitGoal() ? goalTitle : runTitle);
    const float z = ball->Object().GetTransform().Position().z;
    const std::string distance = Parabola::Ball::FormatDistance(z);
    if (Engine::UI::TextLabel* label = distanceText.Get()) label->SetText(distance);
    // A new best is this very distance: one rounding for both lines. A kick of the day sets no
    // record of the player's own, so its card celebrates none.
    const bool newBest = !Daily::DailyKick::Running() && z > ball->BestDistanceAtKick() && z >= 1.0f;
    const Code::Game::GameController* controller = GameController.Get();
    if (Engine::UI::TextLabel* label = bestText.Get(); label && controller)
        label->SetText(newBest ? distance
                               : Parabola::Ball::FormatDistance(
                                     static_cast<float>(controller->PlayerData.Statistics.TopDistance)));
    const bool gems = ball->HitGoal() && ball->ReceiveSpecialCurrency();
    if (Engine::SceneObject* line = gemLine.Get()) line->SetActive(gems);
    if (Engine::UI::TextLabel* label = gemText.Get())
        label->SetText("+" + std::to_string(Parabola::Ball::kSpecialGoalReward));
    // newBest also needs z of at least 1, so a run to 0.6 against an earlier best of 0 shows no
    // banner. Setting the state both ways hides a banner left from an earlier run.
    if (Engine::SceneObject* banner = newBestBanner.Get()) banner->SetActive(newBest);
    if (newBest) CelebrateNewBest();
    // These match the "+0" already written. If the ball's reward is 25, the next CountReward sees
    // it differ from 0 and starts the count; a reward of 0 leaves "+0" standing.
    targetReward_ = 0;
    shownReward_ = 0;
    countFrom_ = 0.0f;
}

void GameOverUIController::CelebrateNewBest()
{
    Engine::SceneObject* banner = newBestBanner.Get();
    if (!banner) return;
    auto& rect = Engine::UI::RectTransform::Of(*banner);
    rect.GetTransform().SetLocalScale({0.2f, 0.2f, 1.0f});
    Engine::UI::UiTweens::Scale(rect, {1.0f, 1.0f, 1.0f}, 0.45f).SetEase(Engine::Ease::OutBack).SetDelay(0.15f);
    const float count = static_cast<float>(std::max<std::size_t>(burst.size(), 1));
    for (std::size_t i = 0; i < burst.size(); ++i) {
        Engine::SceneObject* piece = burst[i].Get();
        if (!piece) continue;
        auto& pieceRect = Engine::UI::RectTransform::Of(*piece);
        // The half step centres each piece in its slice. With 8 pieces the first sits at 22.5
        // degrees and, with the vertical flattening of 0.3, ends at about x = 388, y = 48. Odd
        // pieces stop at the shorter reach, and an empty handle still uses up its slice.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / count;
        const float reach = (i % 2 == 0) ? 420.0f : 320.0f;
        // An earlier burst leaves the pieces spread out, small and transparent, so position, scale
        // and alpha are set back before the new tweens.
        pieceRect.SetAnchoredPosition({0.0f, 0.0f});
        pieceRect.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Engine::UI::UiTweens::AnchorPos(pieceRect, {std::cos(angle) * reach, std::sin(angle) * reach * 0.3f}, 0.8f)
            .SetEase(Engine::Ease::OutCubic)
            .SetDelay(0.2f);
        Engine::UI::UiTweens::Scale(pieceRect, {0.2f, 0.2f, 1.0f}, 0.8f).SetEase(Engine::Ease::InQuad).SetDelay(0.2f);
        if (auto* graphic = piece->GetComponent<Engine::UI::Image>()) {
            graphic->SetAlpha(1.0f);
            // The fade ends at 1.05 s, just after the move and the shrink end at 1.0 s.
            Engine::UI::UiTweens::Fade(*graphic, 0.0f, 0.5f).SetDelay(0.55f);
        }
    }
}

} // namespace Code::Game::UI
