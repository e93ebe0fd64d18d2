/*
 * Draws a kit twice from one KitLook: Paint makes the flat picture with its layers laid back to
 * front, and PaintCloth makes the texture for the 3D model. Both ask InPattern, which works in the
 * picture's coordinates; PaintCloth gets there through DesignPoint, which undoes ClothV and
 * unrolls the torso. The outlines, pattern offsets and DesignPoint's numbers describe the same
 * shirt and have to change together.
 */
#include "content/custom/KitPainter.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <cmath>
#include <vector>

#include "content/custom/HexColor.h"
#include "content/custom/PixelCanvas.h"
#include "content/custom/Shapes.h"

namespace Content {

namespace {

// Outlines in canvas units, y downwards. The shirt ends at 0.66 and the shorts start at 0.64, so
// the shirt, painted later, hides the joint.
const std::vector<glm::vec2> kBody{{0.30f, 0.13f}, {0.41f, 0.09f}, {0.5f, 0.15f},  {0.59f, 0.09f}, {0.70f, 0.13f},
                                   {0.71f, 0.36f}, {0.70f, 0.66f}, {0.30f, 0.66f}, {0.29f, 0.36f}};
const std::vector<glm::vec2> kLeftSleeve{{0.30f, 0.13f}, {0.12f, 0.29f}, {0.20f, 0.42f}, {0.295f, 0.35f}};
const std::vector<glm::vec2> kRightSleeve{{0.70f, 0.13f}, {0.88f, 0.29f}, {0.80f, 0.42f}, {0.705f, 0.35f}};
const std::vector<glm::vec2> kShorts{{0.32f, 0.64f}, {0.68f, 0.64f},  {0.72f, 0.88f}, {0.535f, 0.88f},
                                     {0.5f, 0.78f},  {0.465f, 0.88f}, {0.28f, 0.88f}};

std::vector<glm::vec2> Moved(const std::vector<glm::vec2>& points, glm::vec2 by)
{
    std::vector<glm::vec2> out = points;
    for (glm::vec2& p : out) p += by;
    return out;
}

// Tells whether a picture point takes the accent colour. Stripes and hoops repeat every 0.1 with
// the first half coloured: x = 0.42 leaves a remainder of 0.02 and is in a stripe, x = 0.37 leaves
// 0.07 and is not. An unknown name gives false, so the shirt looks plain.
bool InPattern(const std::string& pattern, glm::vec2 p)
{
    if (pattern == "stripes") return std::fmod(p.x - 0.30f, 0.1f) < 0.05f;
    if (pattern == "hoops") return std::fmod(p.y - 0.13f, 0.1f) < 0.05f;
    if (pattern == "halves") return p.x >= 0.5f;
    if (pattern == "sash") return std::abs((p.y - 0.13f) - (p.x - 0.30f) * 1.25f) < 0.07f;
    if (pattern == "chevron") {
        // The band is a V pointing down: y runs from 0.28 to 0.36 in the middle and from 0.17 to
        // 0.25 at x = 0.30.
        const float v = 0.26f + std::abs(p.x - 0.5f) * -0.55f;
        return p.y > v + 0.02f && p.y < v + 0.10f;
    }
    return false;
}

} // namespace

Engine::Image KitPainter::Paint(const KitLook& look)
{
    PixelCanvas canvas(kSize, kSize, 2);
    const glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.22f};
    const glm::vec2 drop{0.0f, 0.018f};
    auto polygon = [&](glm::vec4 color, const std::vector<glm::vec2>& points) {
        canvas.Paint(color, PixelCanvas::BoxOf(points), [&](glm::vec2 p) { return Shapes::Polygon(p, points); });
    };
    // Soft drop shadow, then the shorts, the sleeves and the shirt's body.
    polygon(shadow, Moved(kShorts, drop));
    polygon(shadow, Moved(kBody, drop));
    polygon(shadow, Moved(kLeftSleeve, drop));
    polygon(shadow, Moved(kRightSleeve, drop));
    polygon(look.shorts, kShorts);
    // Recolours only the lowest strip of the shorts, from 0.845 to 0.88, so it must follow them.
    // The Hem swatch in PaintCloth uses the same shade.
    canvas.Paint(HexColor::Shade(look.socks, -0.05f), PixelCanvas::BoxOf(kShorts),
                 [&](glm::vec2 p) { return Shapes::Polygon(p, kShorts) && p.y > 0.845f; });
    polygon(look.sleeves, kLeftSleeve);
    polygon(look.sleeves, kRightSleeve);
    canvas.Paint(look.accent, {{0.1f, 0.12f}, {0.9f, 0.45f}}, [&](glm::vec2 p) {
        return (Shapes::Polygon(p, kLeftSleeve) || Shapes::Polygon(p, kRightSleeve)) &&
               (Shapes::Capsule(p, {0.20f, 0.42f}, {0.12f, 0.29f}, 0.022f) ||
                Shapes::Capsule(p, {0.80f, 0.42f}, {0.88f, 0.29f}, 0.022f));
    });
    polygon(look.shirt, kBody);
    if (look.pattern != "plain")
        canvas.Paint(look.accent, PixelCanvas::BoxOf(kBody),
                     [&](glm::vec2 p) { return Shapes::Polygon(p, kBody) && InPattern(look.pattern, p); });
    // Collar and crest.
    canvas.Paint(look.accent, {{0.38f, 0.06f}, {0.62f, 0.18f}}, [&](glm::vec2 p) {
        return Shapes::Capsule(p, {0.41f, 0.09f}, {0.5f, 0.15f}, 0.016f) ||
               Shapes::Capsule(p, {0.5f, 0.15f}, {0.59f, 0.09f}, 0.016f);
    });
    const glm::vec4 crest = HexColor::Mix(look.accent, look.shirt, 0.15f);
    canvas.Paint(HexColor::Shade(crest, -0.25f), {{0.55f, 0.2f}, {0.66f, 0.33f}}, [](glm::vec2 p) {
        return Shapes::Shield(p, {0.605f, 0.27f}, {0.075f, 0.09f});
    });
    canvas.Paint(crest, {{0.55f, 0.2f}, {0.66f, 0.33f}}, [](glm::vec2 p) {
        return Shapes::Shield(p, {0.605f, 0.27f}, {0.055f, 0.07f});
    });
    // Cloth shading: light from the upper left, a little darker towards the hem.
    canvas.Shade([](glm::vec2 p, glm::vec4 c) {
        // At x = 0.42 the factor is about 1.05 for y = 0.13 and 0.89 for y = 0.88. Alpha is kept,
        // so the background stays transparent.
        const float light = 1.08f - 0.22f * p.y - 0.06f * std::abs(p.x - 0.42f);
        return glm::vec4(glm::min(glm::vec3(c) * light, glm::vec3(1.0f)), c.a);
    });
    return canvas.ToImage();
}

} // namespace Content

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSwatches = 8;

// The point of the kit's picture that a point of the cloth's canvas shows: the chest half maps
// onto the shirt's front, the back half onto its mirror image.
glm::vec2 DesignPoint(glm::vec2 p, bool& front)
{
    // The canvas is 2 wide, so x = 1 is angle 0 at the chest and both ends meet at the back. The
    // front spans 0.3 to 0.7 of the picture and the back returns from those edges to 0.5, so
    // patterns join at the sides.
    const float a = (p.x - 1.0f) * kPi;
    const float height = (1.0f - p.y - 0.26f) / 0.73f;
    front = std::abs(a) <= kPi * 0.5f;
    const float x = front ? 0.5f + 0.4f * a / kPi : 0.5f - 0.4f * (a - std::copysign(kPi, a)) / kPi;
    return {x, 0.66f - height * (0.66f - 0.10f)};
}

} // namespace

// Height 0 gives 0.26 and height 1 gives 0.99, which leaves 0.01 free above the swatches and below
// the top edge. DesignPoint inverts these same numbers.
float KitPainter::ClothV(float height) { return 0.26f + 0.73f * height; }

glm::vec2 KitPainter::SwatchUv(Swatch swatch)
{
    return {(static_cast<float>(swatch) + 0.5f) / static_cast<float>(kSwatches), 0.125f};
}

Engine::Image KitPainter::PaintCloth(const KitLook& look)
{
    PixelCanvas canvas(256, 128, 2);
    // Must keep the order of the Swatch enum, because SwatchUv turns the enum value into the
    // cell's position.
    const glm::vec4 swatches[] = {look.sleeves,
                                  look.shorts,
                                  look.socks,
                                  look.accent,
                                  {0.10f, 0.11f, 0.14f, 1.0f},
                                  {0.95f, 0.95f, 0.95f, 1.0f},
                                  HexColor::Shade(look.socks, -0.05f),
                                  look.shirt};
    canvas.Paint(look.shirt, canvas.Whole(), [](glm::vec2) { return true; });
    for (int k = 0; k < kSwatches; ++k) {
        const float x0 = static_cast<float>(k) * 2.0f / kSwatches;
        canvas.Paint(swatches[k], {{x0, 0.75f}, {x0 + 2.0f / kSwatches, 1.0f}}, [](glm::vec2) { return true; });
    }
    const UnitBox shirt{{0.0f, 0.0f}, {2.0f, 0.75f}};
    if (look.pattern != "plain")
        canvas.Paint(look.accent, shirt, [&](glm::vec2 p) {
            bool front = false;
            return InPattern(look.pattern, DesignPoint(p, front));
        });
    const glm::vec4 crest = HexColor::Mix(look.accent, look.shirt, 0.15f);
    // The returned test holds its own copy of size, since the parameter is gone by the time Paint
    // calls it. Checking front keeps the crest off the back, where DesignPoint also yields x =
    // 0.605.
    auto inCrest = [](glm::vec2 size) {
        return [size](glm::vec2 p) {
            bool front = false;
            const glm::vec2 d = DesignPoint(p, front);
            return front && Shapes::Shield(d, {0.605f, 0.27f}, size);
        };
    };
    canvas.Paint(HexColor::Shade(crest, -0.25f), shirt, inCrest({0.05f, 0.06f}));
    canvas.Paint(crest, shirt, inCrest({0.036f, 0.046f}));
    // Painted with v running down the canvas; textures count rows from v = 0.
    Engine::Image image = canvas.ToImage();
    image.FlipVertically();
    return image;
}

} // namespace Content
