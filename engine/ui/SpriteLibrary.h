#pragma once
// Named sprites that content code registers and widgets look up. The UI system owns one, filled
// with the built-in shapes under their shape names ("Rect", "RoundedRect", "Circle", "Ring",
// "Coin", "Gem", "Gear", "Pause", "Play", "Arrow", "Lock", "Check", "Cross", "Star", "Shirt",
// "Ball", "BackChevron", "Plus", "Trophy", "Share", "Music", "Speaker", "Vibrate", "Home", "Podium").
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace Engine::UI {

class SpriteLibrary {
public:
    // A library holding the built-in shapes.
    static SpriteLibrary WithBuiltIns();

    // Adds or replaces the sprite under sprite.name (an empty name is refused with a warning).
    void Register(Sprite sprite);
    bool Contains(const std::string& name) const;
    const Sprite* Find(const std::string& name) const;
    // The named sprite; an unknown name logs a warning once and gives a plain white rectangle.
    Sprite Get(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    mutable std::vector<std::string> warned_;
};

} // namespace Engine::UI
