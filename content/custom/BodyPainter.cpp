/*
 * Paints two pictures of the same BodyLook: a front portrait and the texture wrapped round the 3D
 * model. Both lay simple shapes over each other on a PixelCanvas, so the order of the Paint calls
 * decides what covers what. The portrait calls PaintHair twice, once behind the body and once over
 * the face. The texture places features by angles on the head through OnHead and HeadSize, and its
 * swatch row must agree with SwatchUv.
 */
#include "content/custom/BodyPainter.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <cmath>

#include "content/custom/HexColor.h"
#include "content/custom/PixelCanvas.h"
#include "content/custom/Shapes.h"

namespace Content {

namespace {

// Canvas coordinates run from the top left with y downwards. The head covers x 0.295 to 0.705 and
// y 0.185 to 0.655, and the features below are placed to fit it.
constexpr glm::vec2 kHead{0.5f, 0.42f};
constexpr glm::vec2 kHeadRadii{0.205f, 0.235f};

bool InHead(glm::vec2 p) { return Shapes::Ellipse(p, kHead, kHeadRadii); }

// Hair over the top of the head down to `line` (y), a little wider than the head.
bool Cap(glm::vec2 p, float line, float grow)
{
    // With y running down, this keeps the part above the line. For "short", grow 0.02 puts the top
    // of the hair at 0.155, a little above the head's 0.185, and the cut at 0.31.
    return p.y < line && Shapes::Ellipse(p, kHead + glm::vec2(0.0f, -0.01f), kHeadRadii + grow);
}

// Runs in two passes: with back set it paints only what hangs behind the head, otherwise only what
// lies over it.
void PaintHair(PixelCanvas& canvas, const BodyLook& look, bool back)
{
    const glm::vec4 hair = look.hair;
    const std::string& style = look.hairStyle;
    if (back) {
        if (style == "long")
            canvas.Paint(HexColor::Shade(hair, -0.1f), {{0.2f, 0.04f}, {0.8f, 0.75f}}, [](glm::vec2 p) {
                // Wider than the head by 0.025 on each side, so a margin of hair stays visible
                // once the head is painted over the middle.
                return Shapes::RoundedRect(p, {0.27f, 0.30f}, {0.73f, 0.70f}, 0.08f);
            });
        // Returns for the other styles too, so the back pass never paints front hair.
        return;
    }
    if (style == "short") {
        canvas.Paint(hair, {{0.2f, 0.04f}, {0.8f, 0.75f}}, [](glm::vec2 p) {
            // The extra ellipse reaches down to y 0.33, below the cap's straight cut at 0.31, and
            // forms a fringe on one side.
            return Cap(p, 0.31f, 0.02f) || Shapes::Ellipse(p, {0.40f, 0.27f}, {0.12f, 0.06f});
        });
    } else if (style == "buzz") {
        canvas.Paint(HexColor::Mix(hair, look.skin, 0.25f), {{0.2f, 0.04f}, {0.8f, 0.75f}},
                     [](glm::vec2 p) { return Cap(p, 0.28f, 0.006f); });
    } else if (style == "curly") {
        canvas.Paint(hair, {{0.2f, 0.04f}, {0.8f, 0.75f}}, [](glm::vec2 p) {
            if (Cap(p, 0.29f, 0.025f)) return true;
            for (int i = 0; i < 9; ++i) {
                // Nine curls spread from 189 to 351 degrees. The sine is negative there, which is
                // upwards on this canvas; i = 4 gives 270 degrees, the top of the head at y 0.20.
                const float a = 3.14159265f * (1.05f + 0.9f * static_cast<float>(i) / 8.0f);
                const glm::vec2 c =
                    kHead + glm::vec2(std::cos(a) * 0.205f, std::sin(a) * 0.20f) + glm::vec2(0.0f, -0.02f);
                if (Shapes::Circle(p, c, 0.055f)) return true;
            }
            return false;
        });
    } else if (style == "long") {
        canvas.Paint(hair, {{0.2f, 0.04f}, {0.8f, 0.75f}}, [](glm::vec2 p) {
            // The side strands start at 0.28, above the cap's cut at 0.32, so the two join without
            // a gap.
            return Cap(p, 0.32f, 0.03f) || Shapes::RoundedRect(p, {0.27f, 0.28f}, {0.33f, 0.60f}, 0.03f) ||
                   Shapes::RoundedRect(p, {0.67f, 0.28f}, {0.73f, 0.60f}, 0.03f);
        });
    } else if (style == "mohawk") {
        canvas.Paint(HexColor::Mix(hair, look.skin, 0.55f), {{0.2f, 0.04f}, {0.8f, 0.75f}},
                     [](glm::vec2 p) { return Cap(p, 0.27f, 0.004f); });
        canvas.Paint(hair, {{0.2f, 0.04f}, {0.8f, 0.75f}}, [](glm::vec2 p) {
            return Shapes::RoundedRect(p, {0.455f, 0.11f}, {0.545f, 0.30f}, 0.04f);
        });
    } else { // bald: a shine on the top of the head
        // Any style name not matched above also ends here.
        canvas.Paint({1.0f, 1.0f, 1.0f, 0.28f}, {{0.2f, 0.04f}, {0.8f, 0.75f}}, [](glm::vec2 p) {
            return Shapes::Ellipse(p, {0.43f, 0.25f}, {0.06f, 0.03f});
        });
    }
}

} // namespace

Engine::Image BodyPainter::Paint(const BodyLook& look)
{
    PixelCanvas canvas(kSize, kSize, 2);
    const glm::vec4 skin = look.skin;
    const glm::vec4 skinShade = HexColor::Shade(skin, -0.16f);
    const glm::vec4 ink{0.12f, 0.10f, 0.12f, 1.0f};

    // Must come first, so that the shoulders, neck and head cover the hair behind them.
    PaintHair(canvas, look, true);
    // Shoulders in a plain training top, then the neck.
    canvas.Paint({0.0f, 0.0f, 0.0f, 0.2f}, {{0.08f, 0.7f}, {0.92f, 1.0f}}, [](glm::vec2 p) {
        // Shares its top, y 0.72, with the training top painted next but is 0.02 wider on each
        // side, so only a soft rim remains visible.
        return Shapes::Ellipse(p, {0.5f, 1.02f}, {0.40f, 0.30f});
    });
    canvas.Paint({0.93f, 0.94f, 0.97f, 1.0f}, {{0.1f, 0.7f}, {0.9f, 1.0f}}, [](glm::vec2 p) {
        return Shapes::Ellipse(p, {0.5f, 1.0f}, {0.38f, 0.28f});
    });
    canvas.Paint(skinShade, {{0.42f, 0.55f}, {0.58f, 0.77f}}, [](glm::vec2 p) {
        // Begins at 0.56, above the chin at 0.655; the head painted later hides the overlap.
        return Shapes::RoundedRect(p, {0.43f, 0.56f}, {0.57f, 0.76f}, 0.04f);
    });
    canvas.Paint({0.80f, 0.82f, 0.88f, 1.0f}, {{0.38f, 0.68f}, {0.62f, 0.8f}}, [](glm::vec2 p) {
        // Taking a smaller, slightly higher ellipse out of the larger one leaves a crescent,
        // thickest at the front of the collar.
        return Shapes::Ellipse(p, {0.5f, 0.74f}, {0.10f, 0.045f}) &&
               !Shapes::Ellipse(p, {0.5f, 0.72f}, {0.075f, 0.035f});
    });
    // Ears, head, face.
    canvas.Paint(skinShade, {{0.25f, 0.38f}, {0.75f, 0.52f}}, [](glm::vec2 p) {
        // Centred on the head's left and right edges, so the head covers the inner half of each
        // ear.
        return Shapes::Ellipse(p, {0.295f, 0.45f}, {0.035f, 0.05f}) ||
               Shapes::Ellipse(p, {0.705f, 0.45f}, {0.035f, 0.05f});
    });
    canvas.Paint(skin, {{0.28f, 0.17f}, {0.72f, 0.67f}}, [](glm::vec2 p) { return InHead(p); });
    canvas.Paint({1.0f, 0.45f, 0.45f, 0.18f}, {{0.28f, 0.36f}, {0.72f, 0.62f}}, [](glm::vec2 p) {
        return Shapes::Ellipse(p, {0.385f, 0.52f}, {0.04f, 0.025f}) ||
               Shapes::Ellipse(p, {0.615f, 0.52f}, {0.04f, 0.025f});
    });
    canvas.Paint(ink, {{0.28f, 0.36f}, {0.72f, 0.62f}}, [](glm::vec2 p) {
        return Shapes::Ellipse(p, {0.425f, 0.45f}, {0.022f, 0.03f}) ||
               Shapes::Ellipse(p, {0.575f, 0.45f}, {0.022f, 0.03f});
    });
    canvas.Paint({1.0f, 1.0f, 1.0f, 0.9f}, {{0.28f, 0.36f}, {0.72f, 0.62f}}, [](glm::vec2 p) {
        return Shapes::Circle(p, {0.432f, 0.44f}, 0.007f) || Shapes::Circle(p, {0.582f, 0.44f}, 0.007f);
    });
    canvas.Paint(HexColor::Mix(look.hair, ink, 0.3f), {{0.28f, 0.36f}, {0.72f, 0.62f}}, [](glm::vec2 p) {
        return Shapes::Capsule(p, {0.39f, 0.395f}, {0.455f, 0.39f}, 0.009f) ||
               Shapes::Capsule(p, {0.545f, 0.39f}, {0.61f, 0.395f}, 0.009f);
    });
    canvas.Paint(HexColor::Shade(skin, -0.35f), {{0.28f, 0.36f}, {0.72f, 0.62f}}, [](glm::vec2 p) {
        // The same crescent trick makes the smile, about 0.02 thick in the middle; the limit on y
        // trims its upper corners.
        return Shapes::Ellipse(p, {0.5f, 0.555f}, {0.075f, 0.04f}) &&
               !Shapes::Ellipse(p, {0.5f, 0.54f}, {0.075f, 0.035f}) && p.y > 0.55f;
    });
    // Painted after the face so that a fringe can overlap it, and before the shading so that the
    // hair is lit as well.
    PaintHair(canvas, look, false);
    // Light from the upper left.
    canvas.Shade([](glm::vec2 p, glm::vec4 c) {
        // The factor is 1.06 at (0.3, 0) and about 0.93 at (1, 1). Bright colours are capped at 1,
        // and alpha is kept so the background stays transparent.
        const float light = 1.06f - 0.12f * (p.x - 0.3f) - 0.05f * p.y;
        return glm::vec4(glm::min(glm::vec3(c) * light, glm::vec3(1.0f)), c.a);
    });
    return canvas.ToImage();
}

} // namespace Content

namespace Content {

namespace {

constexpr float kPi = 3.14159265f;
// The swatch row is divided into eight cells, of which PaintSkin fills the first five; SwatchUv
// divides by the same number.
constexpr int kSwatches = 8;

// Where a point of the head (longitude a from the face, latitude phi) lies on the skin's canvas.
glm::vec2 OnHead(float a, float phi) { return {1.0f + a / kPi, 1.0f - (0.26f + 0.73f * (phi / kPi + 0.5f))}; }
// A size on the head (radians) in canvas units.
glm::vec2 HeadSize(float da, float dphi) { return {da / kPi, 0.73f * dphi / kPi}; }
// These two undo OnHead and must change with it. Longitude 0 and latitude 0 map to (1, 0.375), and
// that point gives 0 and 0 again.
float Longitude(glm::vec2 p) { return (p.x - 1.0f) * kPi; }
float Latitude(glm::vec2 p) { return ((1.0f - p.y - 0.26f) / 0.73f - 0.5f) * kPi; }

// The painted hairline of close crops: high on the forehead, over the ears, low at the nape.
bool AboveHairline(glm::vec2 p, float front, float side, float back)
{
    const float c = std::cos(Longitude(p));
    // The cosine is 1 at the face, 0 at the ears and -1 at the nape, and both branches give side
    // at 0, so the line has no step. With 0.62, 0.12 and -0.55, a point 60 degrees from the face
    // gets 0.37.
    const float line = c > 0.0f ? side + (front - side) * c : side + (back - side) * -c;
    return p.y < 0.75f && Latitude(p) > line;
}

} // namespace

glm::vec2 BodyPainter::SwatchUv(Swatch swatch)
{
    // Points at the middle of a cell, away from its neighbours' colours: Hair, number 1, gives u
    // 0.1875. The v is the middle of the bottom quarter.
    return {(static_cast<float>(swatch) + 0.5f) / static_cast<float>(kSwatches), 0.125f};
}

Engine::Image BodyPainter::PaintSkin(const BodyLook& look)
{
    PixelCanvas canvas(256, 128, 2);
    const glm::vec4 skin = look.skin;
    const glm::vec4 ink{0.12f, 0.10f, 0.12f, 1.0f};
    const glm::vec4 lips = HexColor::Mix(skin, {0.62f, 0.22f, 0.22f, 1.0f}, 0.45f);
    // Must stay in the order of the Swatch enum, since SwatchUv turns the enum value straight into
    // a cell.
    const glm::vec4 swatches[] = {skin, look.hair, HexColor::Shade(look.hair, -0.12f), lips,
                                  HexColor::Shade(skin, -0.16f)};
    canvas.Paint(skin, canvas.Whole(), [](glm::vec2) { return true; });
    for (int k = 0; k < 5; ++k) {
        // The canvas is 2 units wide, so a cell is 0.25 wide. Cell 2 covers 0.5 to 0.75, which is
        // u 0.25 to 0.375, around SwatchUv's 0.3125.
        const float x0 = static_cast<float>(k) * 2.0f / kSwatches;
        canvas.Paint(swatches[k], {{x0, 0.75f}, {x0 + 2.0f / kSwatches, 1.0f}}, [](glm::vec2) { return true; });
    }
    // The front half of the head, a quarter turn to either side of the face.
    const UnitBox face{{0.5f, 0.0f}, {1.5f, 0.75f}};
    // Blush, eyes with their highlights, brows, the shade under the nose and the smile, placed as
    // on the portrait.
    canvas.Paint({1.0f, 0.45f, 0.45f, 0.2f}, face, [](glm::vec2 p) {
        return Shapes::Ellipse(p, OnHead(-0.55f, -0.33f), HeadSize(0.13f, 0.07f)) ||
               Shapes::Ellipse(p, OnHead(0.55f, -0.33f), HeadSize(0.13f, 0.07f));
    });
    canvas.Paint(ink, face, [](glm::vec2 p) {
        return Shapes::Ellipse(p, OnHead(-0.36f, -0.06f), HeadSize(0.095f, 0.14f)) ||
               Shapes::Ellipse(p, OnHead(0.36f, -0.06f), HeadSize(0.095f, 0.14f));
    });
    canvas.Paint({1.0f, 1.0f, 1.0f, 0.95f}, face, [](glm::vec2 p) {
        // Both highlights move 0.03 the same way from their eyes, not mirrored, as under a single
        // light.
        return Shapes::Ellipse(p, OnHead(-0.33f, -0.01f), HeadSize(0.035f, 0.035f)) ||
               Shapes::Ellipse(p, OnHead(0.39f, -0.01f), HeadSize(0.035f, 0.035f));
    });
    canvas.Paint(HexColor::Mix(look.hair, ink, 0.3f), face, [](glm::vec2 p) {
        return Shapes::Capsule(p, OnHead(-0.52f, 0.17f), OnHead(-0.22f, 0.19f), 0.011f) ||
               Shapes::Capsule(p, OnHead(0.22f, 0.19f), OnHead(0.52f, 0.17f), 0.011f);
    });
    canvas.Paint({0.0f, 0.0f, 0.0f, 0.14f}, face,
                 [](glm::vec2 p) { return Shapes::Ellipse(p, OnHead(0.0f, -0.29f), HeadSize(0.10f, 0.035f)); });
    canvas.Paint(HexColor::Shade(skin, -0.35f), face, [](glm::vec2 p) {
        const glm::vec2 c = OnHead(0.0f, -0.47f);
        return Shapes::Ellipse(p, c, HeadSize(0.27f, 0.10f)) &&
               !Shapes::Ellipse(p, OnHead(0.0f, -0.43f), HeadSize(0.27f, 0.09f)) && p.y > c.y;
    });
    // Close crops are painted on; fuller styles are volumes of the model.
    const UnitBox head{{0.0f, 0.0f}, {2.0f, 0.75f}};
    // Hair comes after the face features and covers any that lie above the hairline.
    if (look.hairStyle == "buzz")
        canvas.Paint(HexColor::Mix(look.hair, skin, 0.25f), head,
                     [](glm::vec2 p) { return AboveHairline(p, 0.62f, 0.12f, -0.55f); });
    else if (look.hairStyle == "mohawk")
        canvas.Paint(HexColor::Mix(look.hair, skin, 0.55f), head,
                     [](glm::vec2 p) { return AboveHairline(p, 0.66f, 0.16f, -0.5f); });
    else if (look.hairStyle != "bald")
        canvas.Paint(look.hair, head, [](glm::vec2 p) { return AboveHairline(p, 0.7f, 0.2f, -0.4f); });
    // Painted with v running down the canvas; textures count rows from v = 0.
    Engine::Image image = canvas.ToImage();
    // Moves the swatches from the bottom rows of the canvas to v 0 to 0.25, where SwatchUv looks
    // for them, and puts the crown at the top of v.
    image.FlipVertically();
    return image;
}

} // namespace Content
