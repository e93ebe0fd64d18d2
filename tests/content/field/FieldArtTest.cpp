// The field's art, made on a worker before the scene is built, carries the football's own skin, so
// the scene's building paints nothing of the ball on the main thread.
#include <gtest/gtest.h>

#include <memory>

#include "content/GameScene.h"
#include "content/field/FieldArt.h"
#include "content/field/FieldTuning.h"
#include "engine/render/Texture.h"

namespace {

TEST(FieldArt, CarriesTheFootballsSkinOfWhitePanelsAndDarkPentagons)
{
    const Content::FieldTuning tuning = Content::FieldTuning::Load(Content::ContentFolder());
    const std::shared_ptr<const Content::FieldArt> art = Content::FieldArt::Make(tuning);
    ASSERT_TRUE(art->football);
    const Engine::Image& skin = art->football->Pixels();
    ASSERT_FALSE(skin.Empty());
    EXPECT_EQ(skin.Width(), 2 * skin.Height()) << "wrapped around the sphere: twice as wide as high";
    int white = 0, dark = 0;
    for (int y = 0; y < skin.Height(); y += 2)
        for (int x = 0; x < skin.Width(); x += 2) {
            const glm::vec4 c = skin.ColorAt(x, y);
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            dark += c.r < 0.15f && c.g < 0.15f && c.b < 0.15f;
        }
    const int all = (skin.Width() / 2) * (skin.Height() / 2);
    EXPECT_GT(white, all / 2) << "mostly white panels";
    EXPECT_GT(dark, all / 20) << "twelve dark pentagons";
}

} // namespace
