#include "engine/core/Input.h"

namespace Engine {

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
    if (!keysHeld_.contains(name)) keysPressed_.insert(name);
    keysHeld_.insert(name);
}

void Input::KeyUp(const std::string& name) { keysHeld_.erase(name); }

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
