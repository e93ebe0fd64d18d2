#pragma once
// Input state of one frame: the primary pointer (left mouse button or first touch), keys, typed
// text, game-controller buttons and stick, the window's focus and the screen size. Pointer
// positions are window pixels with the origin at the bottom left. The platform layer (window events) or the script
// driver writes it before stage 3 of the frame; game code reads it.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

class Input {
public:
    // Reading.
    bool PointerHeld() const { return held_; }
    bool PointerPressedThisFrame() const { return pressed_; }
    bool PointerReleasedThisFrame() const { return released_; }
    glm::vec2 PointerPosition() const { return position_; }
    bool KeyHeld(const std::string& name) const { return Contains(keysHeld_, name); }
    bool KeyPressedThisFrame(const std::string& name) const { return Contains(keysPressed_, name); }
    const std::string& TypedText() const { return typed_; }
    glm::vec2 Stick() const { return stick_; }
    // The window has the keyboard focus (true until told otherwise); the edge of losing it.
    bool WindowFocused() const { return focused_; }
    bool FocusLostThisFrame() const { return focusLost_; }
    bool WindowMinimised() const { return minimised_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    float AspectRatio() const;

    // Writing (platform layer, script driver, tests).
    void SetScreenSize(int width, int height);
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position) { position_ = position; }
    void PointerUp();
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    void Type(const std::string& utf8) { typed_ += utf8; }
    void SetStick(glm::vec2 stick) { stick_ = stick; }
    void SetWindowFocused(bool focused);
    void SetWindowMinimised(bool minimised) { minimised_ = minimised; }

    // Called by the scene after the frame: edges of this frame are cleared.
    void EndFrame();

    Input();

private:
    // Room for the keys a player holds at once; short key names stay inside their strings, so
    // pressing and releasing keys allocates nothing.
    static constexpr std::size_t kKeyRoom = 16;
    static bool Contains(const std::vector<std::string>& keys, const std::string& name);
    static void Remove(std::vector<std::string>& keys, const std::string& name);

    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    glm::vec2 position_{0.0f, 0.0f};
    std::vector<std::string> keysHeld_;
    std::vector<std::string> keysPressed_;
    std::string typed_;
    glm::vec2 stick_{0.0f, 0.0f};
    bool focused_ = true;
    bool focusLost_ = false;
    bool minimised_ = false;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
};

} // namespace Engine
