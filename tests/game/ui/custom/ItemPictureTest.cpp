// A picture painted in the background reaches its texture after the picture was shown: the next
// frame shows it at its size.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/ui/custom/ItemPicture.h"

TEST(ItemPicture, PixelsThatArriveAfterShowAreShownTheNextFrame)
{
    Engine::Scene scene;
    auto& picture = scene.CreateObject("Picture").AddComponent<Code::Game::UI::ItemPicture>();
    auto texture = std::make_shared<Engine::Texture>(Engine::Image(), Engine::TextureSettings{}, "kit/late");
    picture.Show(texture);
    scene.Tick(0.02f);
    EXPECT_EQ(picture.Image().Texture().width, 0);

    texture->SetPixels(Engine::Image(176, 120, 4));
    scene.Tick(0.02f);
    EXPECT_EQ(picture.Image().Texture().width, 176);
    EXPECT_EQ(picture.Image().Texture().height, 120);
}
