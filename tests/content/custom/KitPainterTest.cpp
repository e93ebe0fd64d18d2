// The kit the footballer wears is painted from the same design as its shop picture: down the chest
// the model's cloth shows the shirt's colour and the pattern's accent where the picture does.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "content/custom/KitPainter.h"
#include "content/field/Footballer.h"

namespace {

using Content::KitPainter;

enum class Paint { Shirt, Accent, Unclear };

// Which of the two cloth colours a pixel shows; edges, crest and trims are unclear.
Paint Classify(glm::vec4 pixel, const Content::KitLook& look)
{
    const float toShirt = glm::length(glm::vec3(pixel - look.shirt));
    const float toAccent = glm::length(glm::vec3(pixel - look.accent));
    const float apart = glm::length(glm::vec3(look.shirt - look.accent));
    if (std::abs(toShirt - toAccent) < 0.4f * apart || std::min(toShirt, toAccent) > 0.25f) return Paint::Unclear;
    return toShirt < toAccent ? Paint::Shirt : Paint::Accent;
}

// The shop picture's pixel at a point of its design (x across the shirt 0.3..0.7, y down it).
glm::vec4 PictureAt(const Engine::Image& picture, glm::vec2 design)
{
    return picture.ColorAt(static_cast<int>(design.x * KitPainter::kSize),
                           static_cast<int>(design.y * KitPainter::kSize));
}

// The model's cloth at the same point of the chest: the shirt's front half spans half the way
// round, the design's rows run from the hem (y 0.66) to the collar (y 0.10).
glm::vec4 ClothAt(const Engine::Image& cloth, glm::vec2 design)
{
    const float around = 0.5f + (design.x - 0.5f) / 0.4f * 0.5f;
    const float v = KitPainter::ClothV((0.66f - design.y) / 0.56f);
    return cloth.ColorAt(static_cast<int>(around * static_cast<float>(cloth.Width())),
                         static_cast<int>(v * static_cast<float>(cloth.Height())));
}

TEST(KitPainterTest, EveryKitsModelShowsItsShopPicturesPatternDownTheChest)
{
    const auto kits = Content::Footballer::LoadKits(KICK_CONTENT_DIR);
    ASSERT_GE(kits.size(), 10u);
    for (const auto& kit : kits) {
        Content::KitLook look;
        look.shirt = kit.shirt;
        look.sleeves = kit.sleeves;
        look.shorts = kit.shorts;
        look.socks = kit.socks;
        look.accent = kit.accent.value_or(kit.shorts);
        look.pattern = kit.pattern;
        const Engine::Image picture = KitPainter::Paint(look);
        const Engine::Image cloth = KitPainter::PaintCloth(look);
        int compared = 0, agreed = 0, accents = 0;
        for (float x : {0.34f, 0.40f, 0.46f}) {
            for (float y = 0.14f; y < 0.64f; y += 0.02f) {
                const Paint shop = Classify(PictureAt(picture, {x, y}), look);
                const Paint model = Classify(ClothAt(cloth, {x, y}), look);
                if (shop == Paint::Unclear || model == Paint::Unclear) continue;
                ++compared;
                agreed += shop == model ? 1 : 0;
                accents += model == Paint::Accent ? 1 : 0;
            }
        }
        EXPECT_GE(compared, 40) << kit.id;
        EXPECT_GE(agreed, compared * 9 / 10) << kit.id << ": the model's chest and the shop picture differ";
        if (look.pattern != "plain" && look.pattern != "halves") {
            EXPECT_GT(accents, 3) << kit.id << ": the pattern is missing on the model";
        }
    }
}

TEST(KitPainterTest, TheSwatchesHoldTheKitsColours)
{
    Content::KitLook look;
    look.shirt = {0.11f, 0.17f, 0.37f, 1.0f};
    look.sleeves = {0.2f, 0.3f, 0.5f, 1.0f};
    look.shorts = {1.0f, 1.0f, 1.0f, 1.0f};
    look.socks = {0.96f, 0.48f, 0.12f, 1.0f};
    look.accent = {0.96f, 0.48f, 0.12f, 1.0f};
    const Engine::Image cloth = KitPainter::PaintCloth(look);
    auto at = [&](KitPainter::Swatch s) {
        const glm::vec2 uv = KitPainter::SwatchUv(s);
        return cloth.ColorAt(static_cast<int>(uv.x * static_cast<float>(cloth.Width())),
                             static_cast<int>(uv.y * static_cast<float>(cloth.Height())));
    };
    for (const auto& [swatch, colour] :
         {std::pair{KitPainter::Sleeves, look.sleeves}, std::pair{KitPainter::Shorts, look.shorts},
          std::pair{KitPainter::Socks, look.socks}, std::pair{KitPainter::Accent, look.accent}})
        EXPECT_LT(glm::length(glm::vec3(at(swatch) - colour)), 0.02f) << swatch;
}

} // namespace
