#pragma once
// The coins-and-gems display: two dark pills side by side, each an icon and an amount, laid out
// in a row that follows the amounts' widths. Carries the CurrencyContainer that fills and blinks
// the amounts. Anchored at its top-left corner.
#include <string>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Code::Game::UI {
class CurrencyContainer;
}

namespace Content {

class CurrencyDisplay {
public:
    static constexpr float kHeight = 100.0f;

    // Object "CurrencyDisplay" with the labels "SoftCurrencyText" and "HardCurrencyText".
    static Code::Game::UI::CurrencyContainer& Build(Engine::Scene& scene, Engine::SceneObject& parent);
};

} // namespace Content
