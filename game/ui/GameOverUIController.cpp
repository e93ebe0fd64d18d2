#include "game/ui/GameOverUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameController.h"
#include "game/kick/Ball.h"
#include "game/ui/AudioController.h"
#include "game/ui/RewardedVideoAdButton.h"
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
    if (offer) {
        settings.ShotsTillNextDoubleScore = GetScene().GetRandom().Range(kMinShotsTillOffer, kMaxShotsTillOffer + 1);
        settings.Shots = 0;
    }
    if (RewardedVideoAdButton* button = Scorex2.Get()) button->Object().SetActive(offer);
}

void GameOverUIController::Retry()
{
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

void GameOverUIController::OnUpdate()
{
    const Engine::UI::PanelGroup* group = GetPanelGroup();
    const Parabola::Ball* ball = Parabola::Ball::Registered();
    if (group && group->Interactable() && ball && ball->lastCurrencyReward != shownReward_) ShowResult();
}

void GameOverUIController::ShowResult()
{
    const Parabola::Ball* ball = Parabola::Ball::Registered();
    if (!ball) return;
    shownReward_ = ball->lastCurrencyReward;
    if (Engine::UI::TextLabel* label = rewardText.Get()) label->SetText("+" + std::to_string(ball->lastCurrencyReward));
    if (Engine::UI::TextLabel* label = titleText.Get()) label->SetText(ball->HitGoal() ? goalTitle : runTitle);
    if (Engine::UI::TextLabel* label = distanceText.Get())
        label->SetText(Parabola::Ball::FormatDistance(ball->Object().GetTransform().Position().z));
    const Code::Game::GameController* controller = GameController.Get();
    if (Engine::UI::TextLabel* label = bestText.Get(); label && controller)
        label->SetText(Parabola::Ball::FormatDistance(static_cast<float>(controller->PlayerData.Statistics.TopDistance)));
}

} // namespace Code::Game::UI
