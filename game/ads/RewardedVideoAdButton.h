#pragma once
// Sits on the Score x2 button of the game-over screen. The button can be pressed only while the
// advertising platform reports the rewarded placement ready; pressing it doubles the run's
// pending reward once, shows the new amount on the reward marker ("+N") and hides the button.
// The desktop build shows no advert.
//
// Creation hook: takes the button on its own object and listens to its click. Enable / disable
// hooks: listen to the platform's readiness notices / stop listening. Frame tick (stage 4): the
// button is interactable exactly while the placement is ready. A notice for the placement makes it
// interactable at once; notices for other placements are ignored.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine::UI {
class Button;
}

class RewardedVideoAdButton : public Engine::Component {
public:
    const std::string& PlacementId() const { return _placementId; }

    // The click: the pending reward doubled (at most to the largest balance), the marker text
    // refreshed, the Score x2 button hidden.
    void ShowRewardedVideo();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    std::string_view TypeName() const override { return "RewardedVideoAdButton"; }

private:
    void OnPlacementReady(std::string_view placementId);

    Engine::Handle<Engine::UI::Button> _button;
    const std::string _placementId = "rewardedVideo";
    int readyListener_ = 0;
};
