/*
 * Translates one frame of keyboard, pad and pointer input into UI actions, a steering value and
 * the device used last. Update clears the previous actions, then reads keyboard, pad and steering
 * in that order. Actions come from presses, while steering comes from held keys and the stick
 * position. It keeps the last stick position between calls to detect a push, so it should run once
 * per frame.
 */
#include "engine/ui/InputActions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Input.h"

namespace Engine::UI {
namespace {

// Key names as the window reports them; built once so that reading them allocates nothing.
struct KeyNames {
    std::string enter{"Return"}, keypadEnter{"Keypad Enter"}, space{"Space"}, escape{"Escape"}, p{"P"};
    std::string backspace{"Backspace"}, tab{"Tab"}, leftShift{"Left Shift"}, rightShift{"Right Shift"};
    std::string up{"Up"}, down{"Down"}, left{"Left"}, right{"Right"}, a{"A"}, d{"D"};
    std::string padA{"PadA"}, padB{"PadB"}, padStart{"PadStart"};
    std::string padUp{"PadUp"}, padDown{"PadDown"}, padLeft{"PadLeft"}, padRight{"PadRight"};
};

const KeyNames& Keys()
{
    static const KeyNames names;
    return names;
}

} // namespace

void InputActions::Update(const Input& input)
{
    pressed_.reset();
    focusLost_ = input.FocusLostThisFrame();
    // The readers below may overwrite this: when several devices act in one frame, the pad wins
    // over the keyboard and the keyboard over the pointer.
    if (input.PointerPressedThisFrame()) lastDevice_ = InputDevice::Pointer;
    ReadKeyboard(input);
    ReadPad(input);
    ReadSteering(input);
    // Has to follow both readers, which raise these directions. While steering, the arrows and
    // stick then act through steer_ alone and do not also move through the UI.
    if (steering_) {
        Consume(InputAction::Up);
        Consume(InputAction::Down);
        Consume(InputAction::Left);
        Consume(InputAction::Right);
    }
}

bool InputActions::RaiseOnPress(const Input& input, const std::string& key, InputAction action)
{
    if (!input.KeyPressedThisFrame(key)) return false;
    Raise(action);
    return true;
}

void InputActions::ReadKeyboard(const Input& input)
{
    const KeyNames& k = Keys();
    bool any = false;
    // RaiseOnPress stands before the || so that it still runs once any is true; the other way
    // round, a second key in the same frame would be lost.
    const auto on = [&](const std::string& key, InputAction action) { any = RaiseOnPress(input, key, action) || any; };
    on(k.enter, InputAction::Submit);
    on(k.keypadEnter, InputAction::Submit);
    on(k.space, InputAction::Kick);
    // Escape raises both Pause and Back; the consumer picks the one that applies.
    on(k.escape, InputAction::Pause);
    on(k.escape, InputAction::Back);
    on(k.p, InputAction::Pause);
    on(k.backspace, InputAction::Back);
    on(k.up, InputAction::Up);
    on(k.down, InputAction::Down);
    on(k.left, InputAction::Left);
    on(k.right, InputAction::Right);
    const bool shift = input.KeyHeld(k.leftShift) || input.KeyHeld(k.rightShift);
    on(k.tab, shift ? InputAction::Previous : InputAction::Next);
    // A and D raise no action, being steering keys only, but they still mark the keyboard as the
    // device in use.
    any = any || input.KeyPressedThisFrame(k.a) || input.KeyPressedThisFrame(k.d);
    if (any) lastDevice_ = InputDevice::Keyboard;
}

void InputActions::ReadPad(const Input& input)
{
    const KeyNames& k = Keys();
    bool any = false;
    const auto on = [&](const std::string& key, InputAction action) { any = RaiseOnPress(input, key, action) || any; };
    on(k.padA, InputAction::Submit);
    on(k.padB, InputAction::Back);
    on(k.padStart, InputAction::Pause);
    on(k.padUp, InputAction::Up);
    on(k.padDown, InputAction::Down);
    on(k.padLeft, InputAction::Left);
    on(k.padRight, InputAction::Right);

    const glm::vec2 stick = input.Stick();
    // True only in the frame the stick reaches the threshold, so holding it raises the action
    // once. Down and left pass negated values to share the same test.
    const auto crossed = [](float now, float before) { return now >= kStickPress && before < kStickPress; };
    if (crossed(stick.y, lastStick_.y)) Raise(InputAction::Up);
    if (crossed(-stick.y, -lastStick_.y)) Raise(InputAction::Down);
    if (crossed(-stick.x, -lastStick_.x)) Raise(InputAction::Left);
    if (crossed(stick.x, lastStick_.x)) Raise(InputAction::Right);
    // The stick must have moved as well as be past the threshold, so one held perfectly still does
    // not take lastDevice_ back from the keyboard.
    any = any || (stick != lastStick_ && (std::abs(stick.x) >= kStickPress || std::abs(stick.y) >= kStickPress));
    // Only after the tests above, which compare against the previous frame.
    lastStick_ = stick;
    if (any) lastDevice_ = InputDevice::Pad;
}

void InputActions::ReadSteering(const Input& input)
{
    const KeyNames& k = Keys();
    const bool left = input.KeyHeld(k.left) || input.KeyHeld(k.a) || input.KeyHeld(k.padLeft);
    const bool right = input.KeyHeld(k.right) || input.KeyHeld(k.d) || input.KeyHeld(k.padRight);
    const float stick = input.Stick().x;
    // Keys outrank the stick: left held with the stick at 0.6 steers -1. With both sides held the
    // result is 0 and the stick is ignored.
    if (left != right) {
        steer_ = left ? -1.0f : 1.0f;
    } else if (!left && stick != 0.0f) {
        steer_ = std::clamp(stick, -1.0f, 1.0f);
    } else {
        steer_ = 0.0f;
    }
    steerHeld_ = left != right || (!left && stick != 0.0f); // both keys at once cancel out
}

} // namespace Engine::UI
