#include <cstdint>
#include <vector>

#include <imgui.h>

#include "UiFixture.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiFill.h"
#include "engine/ui/UiFonts.h"

namespace UiTest {
namespace {

// An ImGui context with a built font atlas and no window: draw lists are built, nothing is shown.
struct Drawn : UiFixture {
    ImGuiContext* context = nullptr;

    Drawn()
    {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(540, 960);
        io.DeltaTime = kFrame;
        UiFonts::InstallIntoImGui();
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        // Called for its side effect of building the font atlas, which has to follow the font
        // installation; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    // Runs before the base fixture's members are destroyed, so the scene outlives the context.
    ~Drawn() override { ImGui::DestroyContext(context); }

    // The tick must sit between NewFrame and Render, the span in which ImGui accepts draw
    // commands.
    std::size_t DrawFrame()
    {
        ImGui::NewFrame();
        scene.Tick(kFrame);
        ImGui::Render();
        return ui.LastDrawVertexCount();
    }
};

// Uses the plain fixture, which creates no ImGui context: the frames still run, with nothing to
// draw into.
TEST_F(UiFixture, HeadlessDrawsNothing)
{
    Rect("Panel", nullptr, {300, 300}).AddComponent<Image>();
    Frames(2);
    EXPECT_EQ(ui.LastDrawVertexCount(), 0u);
}

TEST_F(Drawn, VisibleWidgetsEmitVerticesAndHiddenGroupsNone)
{
    auto& screen = Rect("Screen", nullptr, {1080, 1920});
    auto& group = screen.AddComponent<PanelGroup>();
    auto& panel = Rect("Panel", &screen, {600, 300});
    panel.AddComponent<Image>().SetSprite(Sprite::Rounded(30.0f, {0.1f, 0.4f, 0.9f, 1.0f}));
    auto& title = Rect("Title", &screen, {600, 100}, {0, 400});
    title.AddComponent<TextLabel>().SetText("KICK OFF");
    for (SpriteShape shape :
         {SpriteShape::Coin, SpriteShape::Gem, SpriteShape::Gear, SpriteShape::Lock, SpriteShape::Star,
          SpriteShape::Shirt, SpriteShape::Ball, SpriteShape::FlagStripes, SpriteShape::Trophy, SpriteShape::Speaker,
          SpriteShape::Vibrate, SpriteShape::Home, SpriteShape::Gradient})
        Rect("Icon", &screen, {80, 80}, {0, -400}).AddComponent<Image>().SetSprite(Sprite::Icon(shape));
    EXPECT_GT(DrawFrame(), 100u);
    group.SetAlpha(0.0f);
    EXPECT_EQ(DrawFrame(), 0u);
}

TEST_F(Drawn, BlurDrawsLayeredCopiesAndZeroIsSharp)
{
    auto& item = Rect("Item", nullptr, {200, 200});
    item.AddComponent<RawImage>().SetTexture({42, 64, 64});
    auto& blur = item.AddComponent<BlurEffect>();
    blur.SetFactor(0.0f);
    const std::size_t sharp = DrawFrame();
    EXPECT_EQ(sharp, 4u) << "one textured quad";
    blur.SetFactor(1.0f);
    // 17 copies of the 4-vertex quad, 68 vertices in all.
    EXPECT_EQ(DrawFrame(), 17u * sharp);
}

// The window's UI renderer fills the painter's shapes from their vertex colours alone; only text
// and raw images read a texture.
TEST_F(Drawn, ShapesFillSolidAndOnlyTextAndRawImagesReadATexture)
{
    Rect("Panel", nullptr, {600, 300}).AddComponent<Image>().SetSprite(Sprite::Rounded(30.0f));
    Rect("Title", nullptr, {600, 100}, {0, 400}).AddComponent<TextLabel>().SetText("KICK OFF");
    Rect("Badge", nullptr, {80, 80}, {0, -400}).AddComponent<Image>().SetSprite(Sprite::Icon(SpriteShape::Lock));
    Rect("Picture", nullptr, {200, 200}, {0, -600}).AddComponent<RawImage>().SetTexture({42, 64, 64});
    ImGui::NewFrame();
    scene.Tick(kFrame);
    std::vector<std::uintptr_t> textures;
    for (const ImDrawCmd& command : ImGui::GetBackgroundDrawList()->CmdBuffer)
        if (command.ElemCount > 0) textures.push_back(reinterpret_cast<std::uintptr_t>(command.GetTexID()));
    ImGui::Render();
    const auto font = reinterpret_cast<std::uintptr_t>(ImGui::GetIO().Fonts->TexID);
    EXPECT_EQ(textures, (std::vector<std::uintptr_t>{kSolidFill, font, kSolidFill, 42u}));
}

// The 400-unit box is 200 pixels wide. Turned 80 degrees about the vertical axis it shows 200 *
// cos 80, about 35 pixels, or some 17 to either side of the screen centre at x = 270.
TEST_F(Drawn, SpinningLabelIsSquashedNotMoved)
{
    auto& popup = Rect("Popup", nullptr, {400, 100});
    popup.AddComponent<TextLabel>().SetText("GOAL!!!");
    popup.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 1, 0)));
    ImGui::NewFrame();
    scene.Tick(kFrame);
    const ImDrawList* list = ImGui::GetBackgroundDrawList();
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const ImDrawVert& v : list->VtxBuffer) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
    }
    ImGui::Render();
    EXPECT_GT(minX, 270.0f - 30.0f);
    EXPECT_LT(maxX, 270.0f + 30.0f) << "seen almost edge-on";
}

TEST_F(Drawn, NativeTextEditingTakesOverTheFocusedField)
{
    ui.SetNativeTextEditing(true);
    auto& o = Rect("BackNumber", nullptr, {300, 100});
    o.AddComponent<Image>();
    Rect("Text", &o, {300, 100}).AddComponent<TextLabel>();
    auto& field = o.AddComponent<InputField>();
    field.Focus();
    DrawFrame();
    DrawFrame();
    // This feeds the scene's input, not ImGui's, so neither the box nor the field may pick up the
    // 7.
    scene.GetInput().Type("7");
    DrawFrame();
    EXPECT_EQ(field.Text(), "") << "typed text goes to the ImGui box, which got no key events here";
    EXPECT_TRUE(field.IsFocused());
}

} // namespace
} // namespace UiTest
