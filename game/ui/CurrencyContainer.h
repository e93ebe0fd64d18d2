#pragma once
// The widget that shows the two currencies, soft (coins) and hard (gems), and blinks an amount
// when another part of the game asks for it through the controller's flash flags.
//
// First-frame hook: takes its own UI rectangle. Frame tick (stage 4), every frame: the soft label
// shows the soft amount cut to its first five characters (123456 -> "12345"), the hard label the
// whole hard amount, the container's layout is rebuilt at once for the new widths, then each raised
// flash flag starts a blink of its label and is cleared. A blink (FlashCurrency) is ten pulses of
// 0.15 s white and 0.15 s in the controller's FlashColor read at that moment, 3 s in all, and
// leaves the label white.
//
// A display takes a flag only while its screen can be seen and used (every panel group above it
// interactable): a blink on a hidden screen would be lost, so the flag waits for a display that
// shows. A display without its labels draws nothing and leaves the flags alone.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Engine::UI {
class RectTransform;
class TextLabel;
} // namespace Engine::UI

namespace Code::Game::UI {

class CurrencyContainer : public Engine::Component {
public:
    static constexpr int kSoftMaxLength = 5;
    static constexpr int kBlinks = 10;
    static constexpr float kBlinkHalfSeconds = 0.15f;

    Engine::Handle<Engine::UI::TextLabel> softCurrency;
    Engine::Handle<Engine::UI::TextLabel> hardCurrency;

    void OnStart() override;
    void OnUpdate() override;

    std::string_view TypeName() const override { return "CurrencyContainer"; }

private:
    Engine::Routine FlashCurrency(Engine::Handle<Engine::UI::TextLabel> label);
    bool Shown() const;

    Engine::Handle<Engine::UI::RectTransform> t;
};

} // namespace Code::Game::UI
