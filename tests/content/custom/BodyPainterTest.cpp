// The model's head wears the portrait's face: dark eyes either side of the nose, skin between
// them and on the cheeks, in every body's own skin tone; the swatches hold skin and hair.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/custom/BodyPainter.h"
#include "content/field/Footballer.h"

namespace {

using Content::BodyPainter;

constexpr float kPi = 3.14159265f;

// The skin's pixel at a point of the head: longitude from the face, latitude from the equator.
glm::vec4 HeadAt(const Engine::Image& skin, float longitude, float latitude)
{
    const float u = 0.5f + longitude / (2.0f * kPi);
    const float v = 0.26f + 0.73f * (latitude / kPi + 0.5f);
    return skin.ColorAt(static_cast<int>(u * static_cast<float>(skin.Width())),
                        static_cast<int>(v * static_cast<float>(skin.Height())));
}

float Brightness(glm::vec4 c) { return 0.3f * c.r + 0.6f * c.g + 0.1f * c.b; }

TEST(BodyPainterTest, EveryHeadHasThePortraitsEyesOnItsOwnSkin)
{
    const auto bodies = Content::Footballer::LoadBodies(KICK_CONTENT_DIR);
    ASSERT_GE(bodies.size(), 5u);
    for (const auto& body : bodies) {
        Content::BodyLook look;
        look.skin = body.skin;
        look.hair = body.hair;
        look.hairStyle = body.hairStyle;
        const Engine::Image skin = BodyPainter::PaintSkin(look);
        for (float side : {-1.0f, 1.0f}) {
            EXPECT_LT(Brightness(HeadAt(skin, side * 0.36f, -0.1f)), 0.2f) << body.id << ": an eye";
            EXPECT_LT(glm::length(glm::vec3(HeadAt(skin, side * 0.75f, -0.2f) - look.skin)), 0.08f)
                << body.id << ": a cheek";
        }
        EXPECT_LT(glm::length(glm::vec3(HeadAt(skin, 0.0f, 0.0f) - look.skin)), 0.05f)
            << body.id << ": between the eyes";
        auto swatch = [&](BodyPainter::Swatch s) {
            const glm::vec2 uv = BodyPainter::SwatchUv(s);
            return skin.ColorAt(static_cast<int>(uv.x * static_cast<float>(skin.Width())),
                                static_cast<int>(uv.y * static_cast<float>(skin.Height())));
        };
        EXPECT_LT(glm::length(glm::vec3(swatch(BodyPainter::Skin) - look.skin)), 0.02f) << body.id;
        EXPECT_LT(glm::length(glm::vec3(swatch(BodyPainter::Hair) - look.hair)), 0.02f) << body.id;
    }
}

} // namespace
