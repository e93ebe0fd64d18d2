/*
 * Keeps sprites by name in an ordered map that starts with a set of ready-made shapes and grows as
 * callers register more. Both kinds enter through Register, where a later sprite replaces an
 * earlier one of the same name. Find gives a pointer, or null in silence, while Get builds on Find
 * and gives a copy, or a plain rectangle under the asked name when there is no such sprite.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace Engine::UI {
namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.78f, 0.18f, 1.0f};
constexpr glm::vec4 kGoldRim{0.85f, 0.55f, 0.08f, 1.0f};
constexpr glm::vec4 kGem{0.35f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kGemFacet{0.75f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 kDark{0.12f, 0.12f, 0.14f, 1.0f};

// The name becomes the map key and Register refuses an empty one, so it is set here first.
Sprite Named(std::string name, Sprite sprite)
{
    sprite.name = std::move(name);
    return sprite;
}

} // namespace

// Gradient and FlagStripes get no entry, so a lookup of those names fails until a caller registers
// them.
SpriteLibrary SpriteLibrary::WithBuiltIns()
{
    SpriteLibrary lib;
    lib.Register(Named("Rect", Sprite::Solid()));
    lib.Register(Named("RoundedRect", Sprite::Rounded(24.0f)));
    lib.Register(Named("Circle", Sprite::Icon(SpriteShape::Circle)));
    lib.Register(Named("Ring", Sprite::Icon(SpriteShape::Ring)));
    lib.Register(Named("Coin", Sprite::Icon(SpriteShape::Coin, kGold, kGoldRim)));
    lib.Register(Named("Gem", Sprite::Icon(SpriteShape::Gem, kGem, kGemFacet)));
    lib.Register(Named("Gear", Sprite::Icon(SpriteShape::Gear)));
    lib.Register(Named("Pause", Sprite::Icon(SpriteShape::Pause)));
    lib.Register(Named("Play", Sprite::Icon(SpriteShape::Play)));
    lib.Register(Named("Arrow", Sprite::Icon(SpriteShape::Arrow)));
    lib.Register(Named("Lock", Sprite::Icon(SpriteShape::Lock, kWhite, kDark)));
    lib.Register(Named("Check", Sprite::Icon(SpriteShape::Check)));
    lib.Register(Named("Cross", Sprite::Icon(SpriteShape::Cross)));
    lib.Register(Named("Star", Sprite::Icon(SpriteShape::Star, kGold)));
    lib.Register(Named("Shirt", Sprite::Icon(SpriteShape::Shirt, kWhite, kDark)));
    lib.Register(Named("Ball", Sprite::Icon(SpriteShape::Ball, kWhite, kDark)));
    lib.Register(Named("BackChevron", Sprite::Icon(SpriteShape::BackChevron)));
    lib.Register(Named("Plus", Sprite::Icon(SpriteShape::Plus)));
    lib.Register(Named("Trophy", Sprite::Icon(SpriteShape::Trophy, kGold)));
    lib.Register(Named("Share", Sprite::Icon(SpriteShape::Share)));
    lib.Register(Named("Music", Sprite::Icon(SpriteShape::Music)));
    lib.Register(Named("Speaker", Sprite::Icon(SpriteShape::Speaker)));
    lib.Register(Named("Vibrate", Sprite::Icon(SpriteShape::Vibrate)));
    lib.Register(Named("Home", Sprite::Icon(SpriteShape::Home)));
    lib.Register(Named("Podium", Sprite::Icon(SpriteShape::Podium, kWhite, kGold)));
    return lib;
}

void SpriteLibrary::Register(Sprite sprite)
{
    if (sprite.name.empty()) {
        Log::Warning("Sprite without a name not registered");
        return;
    }
    // The key is copied out first because the next call moves the sprite, and its name with it.
    std::string key = sprite.name;
    // Replacing assigns into the existing map node, so a pointer Find gave earlier stays valid and
    // then shows the new sprite.
    sprites_.insert_or_assign(std::move(key), std::move(sprite));
}

bool SpriteLibrary::Contains(const std::string& name) const { return sprites_.contains(name); }

const Sprite* SpriteLibrary::Find(const std::string& name) const
{
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

Sprite SpriteLibrary::Get(const std::string& name) const
{
    if (const Sprite* s = Find(name)) return *s;
    // A caller that asks again and again for the same unknown name adds one log line, not one per
    // call.
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        Log::Warning("Unknown sprite \"" + name + "\"; a plain rectangle is shown");
        warned_.push_back(name);
    }
    // The rectangle is not stored: once the name is registered, the next Get finds the real
    // sprite.
    Sprite fallback = Sprite::Solid();
    fallback.name = name;
    return fallback;
}

// The names come out sorted, as the map keeps its keys in order.
std::vector<std::string> SpriteLibrary::Names() const
{
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

} // namespace Engine::UI
