/*
 * Turns window events into per-frame input state. Held state for the pointer and keys lasts until
 * the matching up event, while edges such as pressed, released and focus lost are set on a change
 * and stay set until EndFrame. A press and release between two EndFrame calls therefore still
 * shows both edges.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace Engine {

Input::Input()
{
    keysHeld_.reserve(kKeyRoom);
    keysPressed_.reserve(kKeyRoom);
}

bool Input::Contains(const std::vector<std::string>& keys, const std::string& name)
{
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

void Input::Remove(std::vector<std::string>& keys, const std::string& name)
{
    if (const auto it = std::find(keys.begin(), keys.end(), name); it != keys.end()) {
        // Order does not matter here, so the last key fills the gap; the check avoids moving a
        // string onto itself.
        if (it + 1 != keys.end()) *it = std::move(keys.back());
        keys.pop_back();
    }
}

float Input::AspectRatio() const
{
    return screenHeight_ > 0 ? static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_) : 1.0f;
}

void Input::SetScreenSize(int width, int height)
{
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

void Input::PointerDown(glm::vec2 position)
{
    position_ = position;
    if (!held_) pressed_ = true;
    held_ = true;
}

void Input::PointerUp()
{
    if (held_) released_ = true;
    held_ = false;
}

void Input::KeyDown(const std::string& name)
{
    // A repeated down of a key already held makes no new edge.
    if (Contains(keysHeld_, name)) return;
    keysHeld_.push_back(name);
    if (!Contains(keysPressed_, name)) keysPressed_.push_back(name);
}

void Input::KeyUp(const std::string& name) { Remove(keysHeld_, name); }

void Input::SetWindowFocused(bool focused)
{
    if (focused_ && !focused) focusLost_ = true;
    focused_ = focused;
}

void Input::EndFrame()
{
    focusLost_ = false;
    pressed_ = false;
    released_ = false;
    keysPressed_.clear();
    typed_.clear();
}

} // namespace Engine
