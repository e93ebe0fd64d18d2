#pragma once
// The tap meter on the main menu: its needle follows the sweeping arrow, so the player sees
// which zone the arrow is over. The arrow's world x from -HalfSpan to +HalfSpan maps onto the
// meter's width. Late tick (stage 6b, after the arrow moved).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine::UI {
class RectTransform;
}

namespace Code::Game::TimedTap {

class ArrowController;

class TapMeterView : public Engine::Component {
public:
    float HalfSpan = 0.7f;    // world x of the meter's ends
    float HalfWidth = 450.0f; // canvas units from the meter's centre to its ends

    // Set by the scene assembly.
    void Assign(ArrowController* arrow, Engine::UI::RectTransform* needle);

    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "TapMeterView"; }

private:
    Engine::Handle<ArrowController> arrow_;
    Engine::Handle<Engine::UI::RectTransform> needle_;
};

} // namespace Code::Game::TimedTap
