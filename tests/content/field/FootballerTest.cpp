// The footballer's pictures: the looks worn before the profile's choice are painted with the rest
// of the art, every other look only when something first draws it, and then the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/custom/BodyPainter.h"
#include "content/custom/KitPainter.h"
#include "content/field/Footballer.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace {

using Content::Footballer;

// The one texture all of a variant's parts are drawn with.
std::shared_ptr<Engine::Texture> TextureOf(Engine::SceneObject& variant)
{
    // The first part's texture becomes the reference and the others are compared with it by
    // pointer, so two textures with equal pixels still fail. A variant with no parts leaves this
    // null; the check after the loop reports it and the caller's ASSERT_NE stops the test.
    std::shared_ptr<Engine::Texture> texture;
    for (Engine::MeshRenderer* part : variant.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        if (!texture) texture = part->GetMaterial()->texture;
        EXPECT_EQ(part->GetMaterial()->texture, texture) << variant.Name();
    }
    EXPECT_NE(texture, nullptr) << variant.Name();
    return texture;
}

bool SamePicture(const Engine::Image& a, const Engine::Image& b)
{
    // The shape is compared first, and the row size again before std::equal, so the byte
    // comparison never runs over two buffers laid out differently.
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Channels() != b.Channels()) return false;
    const std::size_t bytes = a.RowBytes() * static_cast<std::size_t>(a.Height());
    return a.RowBytes() == b.RowBytes() && std::equal(a.Data(), a.Data() + bytes, b.Data());
}

Content::BodyLook Painted(const Footballer::BodyLook& look) { return {look.skin, look.hair, look.hairStyle}; }
Content::KitLook Painted(const Footballer::KitLook& look)
{
    // This check does not stop the test: a kit without an accent is reported by its id and then
    // painted with white.
    EXPECT_TRUE(look.accent.has_value()) << look.id << ": the shipped kits name their accent";
    return {look.shirt, look.sleeves, look.shorts, look.socks, look.accent.value_or(glm::vec4(1.0f)), look.pattern};
}

TEST(Footballer, OnlyTheFirstLooksArePaintedAheadAndTheRestWhenFirstDrawn)
{
    const auto bodies = Footballer::LoadBodies(Content::ContentFolder());
    const auto kits = Footballer::LoadKits(Content::ContentFolder());
    ASSERT_GE(bodies.size(), 2u);
    ASSERT_GE(kits.size(), 2u);
    Engine::Scene scene;
    Engine::SceneObject& model = Footballer::Build(scene, "Footballer", {0.0f, 0.0f, 0.0f}, Content::ContentFolder());

    // Bodies and kits are counted apart because both are children of the same model. The third
    // "Clothing" child is compared with kits[2] however many "Body" children come before it, so
    // the children must keep the order of the loaded lists.
    std::size_t body = 0, kit = 0;
    for (std::size_t i = 0; i < model.ChildCount(); ++i) {
        Engine::SceneObject& variant = model.Child(i);
        const bool isBody = variant.LayerName() == "Body";
        if (!isBody && variant.LayerName() != "Clothing") continue;
        SCOPED_TRACE(variant.Name());
        const std::size_t index = isBody ? body++ : kit++;
        // The expected picture is painted here directly from the look, not taken from the model.
        const Engine::Image want = isBody ? Content::BodyPainter::PaintSkin(Painted(bodies[index]))
                                          : Content::KitPainter::PaintCloth(Painted(kits[index]));
        const std::shared_ptr<Engine::Texture> texture = TextureOf(variant);
        ASSERT_NE(texture, nullptr);
        if (index == 0) { // worn until the profile's choice shows
            EXPECT_FALSE(texture->WaitsForFirstUse());
            EXPECT_TRUE(SamePicture(texture->Pixels(), want));
            continue;
        }
        EXPECT_TRUE(texture->WaitsForFirstUse());
        EXPECT_TRUE(texture->Pixels().Empty());
        // Read before the first use, so that the later comparison shows that painting itself
        // raised the version.
        const std::uint64_t version = texture->Version();
        texture->RunFirstUse(); // as a window renderer does when it first draws the texture
        EXPECT_FALSE(texture->WaitsForFirstUse());
        EXPECT_TRUE(SamePicture(texture->Pixels(), want)) << "the picture the look was always painted as";
        EXPECT_GT(texture->Version(), version) << "so the renderer uploads it";
    }
    // A look for which no variant was built never enters the loop; it shows only here, as a count
    // that is too small.
    EXPECT_EQ(body, bodies.size());
    EXPECT_EQ(kit, kits.size());
}

} // namespace
