#pragma once
// What the player asks for this frame, whatever the device: the keyboard, a game pad or the
// pointer. The UI system updates it first thing in stage 3 of every frame (before the pointer is
// routed); widgets use it in the same stage, game code reads it from stage 4 on, and the physics
// ticks of the next frame (stage 2 comes before that frame's input step) still see it.
//
//   Submit    Return, Keypad Enter, pad A          presses the focused widget
//   Kick      Space                                presses the screen's primary button
//   Pause     Escape, P, pad Start                 pauses a run (or resumes it from the pause)
//   Back      Escape, Backspace, pad B             closes the top menu or popup
//   Next      Tab            Previous  Shift+Tab   focus order
//   Up Down Left Right       arrow keys, the D-pad and the left stick pushed past half-way
//   steering                 Left / A, Right / D, the D-pad and the left stick, while held
//
// An action is pressed on the frame its key goes down; whoever handles it consumes it, so one
// press does one thing. While steering is on (a flight or a roll), the arrows and the D-pad
// steer and do not move the focus. The last device is the one of the last press: the pointer,
// a key, or a pad button or stick.
#include <bitset>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace Engine {
class Input;
}

namespace Engine::UI {

enum class InputAction : std::uint8_t { Submit, Kick, Pause, Back, Next, Previous, Up, Down, Left, Right, Count };

enum class InputDevice : std::uint8_t { Pointer, Keyboard, Pad };

class InputActions {
public:
    static constexpr float kStickPress = 0.5f; // stick travel that counts as a direction press

    // Stage 3: reads this frame's keys, pad buttons, stick and pointer.
    void Update(const Input& input);

    bool Pressed(InputAction action) const { return pressed_.test(Index(action)); }
    void Consume(InputAction action) { pressed_.reset(Index(action)); }
    void ConsumeAll() { pressed_.reset(); }

    // Held steering: -1 full left to 1 full right (the stick gives what lies between); 0 and
    // SteerHeld() false when nothing steers.
    bool SteerHeld() const { return steerHeld_; }
    float Steer() const { return steer_; }

    // The game turns steering on for a flight and a roll: the directions then steer only.
    void SetSteering(bool on) { steering_ = on; }
    bool Steering() const { return steering_; }

    InputDevice LastDevice() const { return lastDevice_; }
    // The window lost the keyboard focus this frame.
    bool FocusLost() const { return focusLost_; }

private:
    static std::size_t Index(InputAction action) { return static_cast<std::size_t>(action); }
    void Raise(InputAction action) { pressed_.set(Index(action)); }
    // Raises `action` when `key` went down this frame; says whether it did.
    bool RaiseOnPress(const Input& input, const std::string& key, InputAction action);
    void ReadKeyboard(const Input& input);
    void ReadPad(const Input& input);
    void ReadSteering(const Input& input);

    std::bitset<static_cast<std::size_t>(InputAction::Count)> pressed_;
    glm::vec2 lastStick_{0.0f};
    float steer_ = 0.0f;
    bool steerHeld_ = false;
    bool steering_ = false;
    bool focusLost_ = false;
    InputDevice lastDevice_ = InputDevice::Pointer;
};

} // namespace Engine::UI
