/*
 * Builds Sprite values for common shapes; fields a factory does not set keep the defaults of the
 * struct.
 */
#include "engine/ui/Sprite.h"

namespace Engine::UI {

Sprite Sprite::Solid(glm::vec4 color)
{
    Sprite s;
    s.name = "Rect";
    s.primary = color;
    return s;
}

Sprite Sprite::Rounded(float cornerRadius, glm::vec4 color)
{
    Sprite s;
    s.name = "RoundedRect";
    s.shape = SpriteShape::RoundedRect;
    s.cornerRadius = cornerRadius;
    s.primary = color;
    return s;
}

Sprite Sprite::VerticalGradient(glm::vec4 top, glm::vec4 bottom, float cornerRadius)
{
    Sprite s;
    s.name = "Gradient";
    s.shape = SpriteShape::Gradient;
    s.primary = top;
    s.secondary = bottom;
    s.cornerRadius = cornerRadius;
    return s;
}

// Leaves the name empty, so the caller has to set one before SpriteLibrary::Register will accept
// the sprite.
Sprite Sprite::Icon(SpriteShape shape, glm::vec4 primary, glm::vec4 secondary)
{
    Sprite s;
    s.shape = shape;
    s.primary = primary;
    s.secondary = secondary;
    return s;
}

Sprite Sprite::Flag(std::array<glm::vec4, 3> stripes, int count, bool vertical)
{
    Sprite s;
    s.name = "Flag";
    s.shape = SpriteShape::FlagStripes;
    s.stripes = stripes;
    // Kept within 1..3 because the array holds three colours: 0 becomes 1 and 5 becomes 3.
    s.stripeCount = count < 1 ? 1 : (count > 3 ? 3 : count);
    s.verticalStripes = vertical;
    s.aspect = {3.0f, 2.0f};
    return s;
}

} // namespace Engine::UI
