/*
 * Draws small scenes in a real window and judges them by the pixels read back, the renderer's
 * counters and the state the textures are left in. The tests build a scene through the fixture's
 * helpers, run one or more frames, then capture the screen, whose pixel (0, 0) is the top left
 * corner and whose middle is (270, 480). Counters are read straight after the frame they describe.
 * Materials whose exact colour matters are unlit or have fog turned off, so that nothing else
 * tints them. Input events and the window's icon are checked here too, the icon without the
 * fixture because it needs windows with options of its own.
 */
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Wait.h"
#include "engine/render/Camera.h"
#include "engine/render/DetailLevels.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/WorldText.h"
#include "WindowFixture.h"

namespace Engine {
namespace {

// Captures from inside a routine, at the point of the frame where game code would do it. The
// rectangle must be set before Shoot starts, and the picture may be read once the frame that
// resumes the routine has ended.
class Shooter : public Component {
public:
    PixelRect rect;
    Image shot;
    Routine Shoot()
    {
        // Without this wait the capture would run as soon as the routine starts, before the frame
        // has drawn anything.
        co_await Wait::EndOfFrame();
        shot = ScreenCapture::CaptureNow(GetScene(), rect);
    }
};

class RenderWindowTest : public WindowFixture {
protected:
    // At pitch 0 the camera looks along +z, and a positive pitch turns it down, so 90 looks
    // straight at the ground. The scene owns the camera; the reference is for setting it up
    // further.
    Camera& AddCamera(glm::vec3 position, float pitchDegrees = 0.0f)
    {
        SceneObject& o = scene->CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalEulerAngles({pitchDegrees, 0.0f, 0.0f});
        return o.AddComponent<Camera>();
    }
    // Takes the mesh by value and moves it into a shared one of its own. The renderer is returned
    // so that a caller can reach the object through Object() and turn, move or hide it.
    MeshRenderer& AddMesh(const char* name, Mesh mesh, std::shared_ptr<Material> material, glm::vec3 position)
    {
        SceneObject& o = scene->CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    }
    // Red above the middle of the screen, unlit green below it.
    void BuildHalfAndHalf()
    {
        // The clear colour supplies the red half, so only the lower half needs a mesh.
        Camera& camera = AddCamera({0, 0, 0});
        camera.SetClearMode(CameraClear::SolidColor);
        camera.SetClearColor({1, 0, 0, 1});
        auto green = Material::Colored({0, 1, 0, 1}, ShadingModel::Unlit);
        green->fog = false;
        // The quad is 100 high and centred at -50, so its top edge lies at y = 0, level with the
        // camera. A level edge at eye height falls on the middle row of the screen at any distance
        // and field of view.
        AddMesh("Lower half", MeshBuilder::Quad(1000.0f, 100.0f), green, {0, -50, 10})
            .Object()
            .GetTransform()
            .SetLocalEulerAngles({0, 180, 0}); // the quad faces -z, towards the camera
    }
};

// The request is only queued between frames: the next frame carries it out, writes the PNG and
// calls back before it returns. The test then reads the file itself, so the size, the row order
// and the colours are checked after the whole trip through the disk.
TEST_F(RenderWindowTest, ACapturedRectangleHasItsSizeAndTheFramesPixels)
{
    BuildHalfAndHalf();
    Frame();
    const std::string path = (folder / "Shared img.png").string();
    // The callback holds this by reference, so it has to live until the frame that takes the
    // capture is over.
    bool written = false;
    // Straddles the middle of the 960 pixel high screen: 30 rows above, 30 below.
    ASSERT_TRUE(ScreenCapture::RequestCapture(*scene, {100, 450, 80, 60}, path,
                                              [&](bool ok, const std::string&) { written = ok; }));
    Frame();
    ASSERT_TRUE(written);
    const auto image = PngFile::Read(path);
    ASSERT_TRUE(image.has_value());
    // The size must be right before single pixels are read, so a wrong one ends the test here.
    ASSERT_EQ(image->Width(), 80);
    ASSERT_EQ(image->Height(), 60);
    EXPECT_EQ(image->Channels(), 3);
    // Row 5 of the picture is screen row 455, above the middle at 480, and row 35 is screen row
    // 485, below it. A picture stored upside down would swap the two colours.
    EXPECT_EQ(image->ColorAt(5, 5), glm::vec4(1, 0, 0, 1)) << "top rows are above the middle";
    EXPECT_EQ(image->ColorAt(75, 25), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(image->ColorAt(5, 35), glm::vec4(0, 1, 0, 1)) << "bottom rows are below it";
    EXPECT_EQ(image->ColorAt(75, 55), glm::vec4(0, 1, 0, 1));
}

// The routine starts between two frames and waits, so the second Frame() both draws the scene and
// resumes the routine to take the picture. Both colours must be there, which shows that the
// capture came after the drawing.
TEST_F(RenderWindowTest, EndOfFrameCaptureSeesTheFinishedFrame)
{
    BuildHalfAndHalf();
    Shooter& shooter = scene->CreateObject("Shooter").AddComponent<Shooter>();
    shooter.rect = {0, 0, 540, 960};
    Frame();
    shooter.StartRoutine(shooter.Shoot());
    Frame();
    // An empty picture here means the routine never reached its capture.
    ASSERT_EQ(shooter.shot.Width(), 540);
    ASSERT_EQ(shooter.shot.Height(), 960);
    EXPECT_EQ(shooter.shot.ColorAt(270, 10), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(shooter.shot.ColorAt(270, 950), glm::vec4(0, 1, 0, 1));
}

// Compares channels with each other instead of with exact values, because light, fog and the sky's
// gradient all change the final colours.
TEST_F(RenderWindowTest, SkyAboveAndLitGroundBelow)
{
    Environment& env = scene->CreateObject("Environment").AddComponent<Environment>();
    env.settings.skyTop = {0.1f, 0.3f, 0.9f};
    env.settings.skyHorizon = {0.8f, 0.9f, 1.0f};
    // Fog in the horizon's colour lets the distant ground fade into the sky without a visible
    // edge.
    env.settings.fogColor = env.settings.skyHorizon;
    SceneObject& sun = scene->CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    AddCamera({0, 3, 0}, 8.0f); // looking a little down the field
    AddMesh("Ground", MeshBuilder::Plane(2000, 2000, 1, 1), Material::Colored({0.2f, 0.7f, 0.2f, 1}), {0, 0, 0});
    Frame();
    const Image frame = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    ASSERT_EQ(frame.Height(), 960);
    // Two rows below the top edge, well clear of the ground, since the camera is pitched down by
    // only 8 degrees.
    const glm::vec4 top = frame.ColorAt(270, 2);
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(top.b, 0.7f) << "the top of the screen shows the sky's upper colour";
    const glm::vec4 bottom = frame.ColorAt(270, 950);
    EXPECT_GT(bottom.g, bottom.r + 0.15f) << "the bottom shows the green ground";
    EXPECT_GT(bottom.g, bottom.b + 0.15f);
    EXPECT_GT(renderer->Stats().drawCalls, 0);
}

// The GPU copy is the picture once uploaded: the CPU copy goes (the size stays) and the frame still
// shows the texture; a texture that keeps its pixels keeps them.
TEST_F(RenderWindowTest, AnUploadedTextureFreesItsPixelsAndStillShows)
{
    AddCamera({0, 0, 0});
    Image blue(4, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Four bytes a pixel in the order red, green, blue, alpha: this is opaque blue.
            std::uint8_t* p = blue.Pixel(x, y);
            p[0] = 0;
            p[1] = 0;
            p[2] = 255;
            p[3] = 255;
        }
    // The default settings allow the CPU copy to be dropped after the upload.
    auto freed = std::make_shared<Texture>(blue, TextureSettings{});
    TextureSettings keep;
    keep.keepPixels = true;
    auto kept = std::make_shared<Texture>(blue, keep);
    auto material = Material::Textured(freed);
    material->shading = ShadingModel::Unlit;
    material->fog = false;
    AddMesh("Wall", MeshBuilder::Quad(1000.0f, 1000.0f), material, {0, 0, 10})
        .Object()
        .GetTransform()
        .SetLocalEulerAngles({0, 180, 0});
    Frame();
    // No mesh uses this texture, so no drawing uploads it. Asking for its handle does, and without
    // that the check that it keeps its pixels would prove nothing.
    ASSERT_NE(kept->NativeHandle(), 0u);
    Frame();
    EXPECT_TRUE(freed->PixelsFreed());
    EXPECT_TRUE(freed->Pixels().Empty());
    // The size has to come from the texture itself by now, because its picture is empty.
    EXPECT_EQ(freed->Width(), 4);
    EXPECT_EQ(freed->Height(), 4);
    EXPECT_FALSE(kept->PixelsFreed());
    EXPECT_EQ(kept->Pixels().Width(), 4);
    const Image frame = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    const glm::vec4 middle = frame.ColorAt(270, 480);
    EXPECT_GT(middle.b, 0.9f) << "the texture still shows after its CPU copy is gone";
    EXPECT_LT(middle.r, 0.1f);
}

// A picture made only when something first draws it: its hook runs once, in the frame that first
// draws it, and may paint at once or a frame later; an undrawn texture's hook never runs.
TEST_F(RenderWindowTest, ATextureIsPaintedWhenFirstDrawn)
{
    AddCamera({0, 0, 0});
    Image blue(4, 4, 4);
    blue.Fill({0, 0, 1, 1});
    // A quad 10 wide centred at x = -5 reaches from -10 to 0 and so ends at the middle of the
    // screen; one at 5 covers the other side in the same way.
    auto wall = [&](const char* name, std::shared_ptr<Texture> texture, float x) {
        auto material = Material::Textured(std::move(texture));
        material->shading = ShadingModel::Unlit;
        material->fog = false;
        AddMesh(name, MeshBuilder::Quad(10.0f, 20.0f), material, {x, 0, 10})
            .Object()
            .GetTransform()
            .SetLocalEulerAngles({0, 180, 0});
    };
    int atOnceRuns = 0, laterRuns = 0, undrawnRuns = 0;
    auto atOnce = std::make_shared<Texture>(Image(), TextureSettings{});
    // The hook refers to the local pointer instead of holding a copy. A copy stored inside the
    // texture would make the texture own itself. The local must therefore outlive the frames that
    // may run the hook.
    atOnce->SetFirstUse([&] {
        ++atOnceRuns;
        atOnce->SetPixels(blue);
    });
    auto later = std::make_shared<Texture>(Image(), TextureSettings{});
    // This hook only counts. The picture is set further down, outside the hook, as it would be
    // when painting takes longer than the frame.
    later->SetFirstUse([&] { ++laterRuns; });
    auto undrawn = std::make_shared<Texture>(Image(), TextureSettings{});
    // No wall is made for this texture, so nothing ever asks for it.
    undrawn->SetFirstUse([&] { ++undrawnRuns; });
    wall("AtOnce", atOnce, -5.0f); // left half of the screen
    wall("Later", later, 5.0f);    // right half
    // Columns 135 and 405 are the centres of the left and right halves of the 540 pixel wide
    // screen.
    auto colours = [&] {
        const Image frame = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
        return std::pair{frame.ColorAt(135, 480), frame.ColorAt(405, 480)};
    };

    Frame();
    EXPECT_EQ(atOnceRuns, 1);
    EXPECT_EQ(laterRuns, 1);
    auto [left, right] = colours();
    EXPECT_GT(left.b, 0.9f) << "painted in its hook, it shows in the same frame";
    EXPECT_LT(left.r, 0.1f);
    EXPECT_GT(right.r, 0.9f) << "not painted yet, it shows white";

    later->SetPixels(blue);
    Frame();
    std::tie(left, right) = colours();
    EXPECT_GT(right.b, 0.9f) << "painted a frame later, it shows from the next frame";
    EXPECT_LT(right.r, 0.1f);
    EXPECT_TRUE(atOnce->PixelsFreed()) << "and the CPU copies go as for any texture";
    EXPECT_TRUE(later->PixelsFreed());
    // One more frame with both pictures in place shows that the counts stay at 1.
    Frame();
    EXPECT_EQ(atOnceRuns, 1);
    EXPECT_EQ(laterRuns, 1);
    EXPECT_EQ(undrawnRuns, 0);
    EXPECT_TRUE(undrawn->WaitsForFirstUse());
}

// A coverage texture keeps only its alpha on the device and reads as white with that alpha, made
// from an RGBA picture or from one already narrowed to its alpha, with or without mip levels.
TEST_F(RenderWindowTest, ACoverageTextureDrawsWhiteWithItsAlpha)
{
    AddCamera({0, 0, 0});
    Image red(4, 4, 4);
    red.Fill({1, 0, 0, 1});
    Image alpha(4, 4, 1);
    // One byte a pixel, 4 x 4 = 16 bytes, all fully opaque.
    std::fill_n(alpha.Data(), 16, std::uint8_t{255});
    std::vector<std::shared_ptr<Texture>> textures;
    // Two pictures times two filters give four textures. The narrowed picture with mip levels
    // comes last, which the check on back() relies on.
    for (const Image* picture : {&red, &alpha})
        for (const TextureFilter filter : {TextureFilter::Linear, TextureFilter::Mipmapped}) {
            TextureSettings settings{filter, TextureWrap::Clamp};
            settings.coverageOnly = true;
            textures.push_back(std::make_shared<Texture>(*picture, settings));
        }
    // This must come before the first frame, since drawing a texture frees its pixels.
    EXPECT_EQ(textures.back()->Pixels().Channels(), 1) << "the narrowed picture is kept as it is";
    SceneObject* wall = nullptr;
    for (const std::shared_ptr<Texture>& texture : textures) {
        auto material = Material::Textured(texture);
        material->shading = ShadingModel::Unlit;
        material->fog = false;
        // Green tells a white texture from a red one: white times green is green, while red (1, 0,
        // 0) times green (0, 1, 0) would be black and fail the test on the green channel.
        material->baseColor = {0, 1, 0, 1};
        // All the walls stand in the same place, so the one before must be hidden or it could
        // cover the texture under test.
        if (wall) wall->SetActive(false);
        wall = &AddMesh("Wall", MeshBuilder::Quad(1000.0f, 1000.0f), material, {0, 0, 10}).Object();
        wall->GetTransform().SetLocalEulerAngles({0, 180, 0});
        Frame();
        const glm::vec4 middle = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene)).ColorAt(270, 480);
        EXPECT_GT(middle.g, 0.9f) << "white times the material's green";
        EXPECT_LT(middle.r, 0.1f) << "the picture's red is not kept";
        EXPECT_TRUE(texture->PixelsFreed());
    }
}

// Lines up 200 boxes from z = -2000 to 1980, 20 apart, and reads from the counters how many the
// renderer looked at and how many it kept.
TEST_F(RenderWindowTest, FarAndBehindObjectsAreCulled)
{
    AddCamera({0, 1, 0});
    // One mesh and one material serve all the boxes; only their positions differ.
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box());
    auto material = Material::Colored({1, 1, 1, 1});
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = scene->CreateObject("Box");
        o.GetTransform().SetPosition({0, 0, static_cast<float>(i - 100) * 20.0f}); // half behind the camera
        o.AddComponent<MeshRenderer>(mesh, material).SetStatic(true);
    }
    Frame();
    const RenderStats& stats = renderer->Stats();
    // 100 boxes stand at z = 0 or beyond, so even looking at each box in front of the camera would
    // be too many.
    EXPECT_LT(stats.consideredObjects, 100) << "boxes in far cells are not even looked at";
    // A considered object is either visible or culled, never both and never neither.
    EXPECT_EQ(stats.visibleObjects + stats.culledObjects, stats.consideredObjects);
    // From z = 20 to 400 there are 20 boxes. The one at z = 0 is right below the camera and need
    // not be seen. The upper limit of 52 would be reached with boxes seen out to z = 1020.
    EXPECT_GE(stats.visibleObjects, 20) << "z = 0 to 400 lies in front";
    EXPECT_LE(stats.visibleObjects, 52);
}

// Gives the text and the particle colours that no pixel can count for both: yellow needs almost no
// blue, cyan needs almost no red. The black background counts for neither.
TEST_F(RenderWindowTest, WorldTextAndParticlesPutPixelsOnScreen)
{
    Camera& camera = AddCamera({0, 0, 0});
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetClearColor({0, 0, 0, 1});
    SceneObject& label = scene->CreateObject("Marker");
    label.GetTransform().SetPosition({0, 1.5f, 10});
    label.AddComponent<WorldText>("612", 2.0f, glm::vec4(1, 1, 0, 1));
    // A rate of 0 and a single burst make exactly one particle. With no speed and a lifetime of 5
    // it stays in place and alive through both frames, so the count and the pixels do not depend
    // on chance or timing.
    ParticleSettings puff;
    puff.shape = ParticleShape::Point;
    puff.speed = {0, 0};
    puff.size = {3, 3};
    puff.lifetime = {5, 5};
    puff.rate = 0;
    puff.bursts = {{0, 1}};
    puff.colorA = puff.colorB = {0, 1, 1, 1};
    SceneObject& effect = scene->CreateObject("Puff");
    effect.GetTransform().SetPosition({0, -2, 10});
    effect.AddComponent<ParticleSystem>(puff);
    Frame();
    Frame();
    const Image frame = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    int yellow = 0, cyan = 0;
    // Every second row and column is enough: 50 hits among these samples stand for about 200
    // pixels on the screen.
    for (int y = 0; y < frame.Height(); y += 2)
        for (int x = 0; x < frame.Width(); x += 2) {
            const glm::vec4 c = frame.ColorAt(x, y);
            yellow += (c.r > 0.8f && c.g > 0.8f && c.b < 0.2f) ? 1 : 0;
            cyan += (c.r < 0.2f && c.g > 0.8f && c.b > 0.8f) ? 1 : 0;
        }
    EXPECT_GT(yellow, 50) << "the label's glyphs";
    EXPECT_GT(cyan, 50) << "the particle";
    // The label "612" alone has three visible glyphs.
    EXPECT_GT(renderer->Stats().glyphs, 2);
    EXPECT_EQ(renderer->Stats().particles, 1);
}

// Follows the handle of a render texture through its life: there before any frame, the same after
// a frame, and usable again after a change of size.
TEST_F(RenderWindowTest, ARenderTextureCameraDrawsFirstAndHasAHandle)
{
    AddCamera({0, 0, 0});
    auto picture = std::make_shared<RenderTexture>(256, 256);
    SceneObject& cardCamera = scene->CreateObject("Card Camera");
    Camera& c = cardCamera.AddComponent<Camera>();
    c.SetTargetTexture(picture);
    c.SetClearMode(CameraClear::SolidColor);
    EXPECT_NE(picture->NativeHandle(), 0u) << "made on demand, so the UI can show it from the start";
    // Whoever shows the picture may keep this handle from frame to frame, so drawing into the
    // texture must not replace it.
    const auto handle = picture->NativeHandle();
    Frame();
    EXPECT_EQ(renderer->Stats().cameras, 2);
    EXPECT_EQ(picture->NativeHandle(), handle);
    picture->Resize(128, 128);
    // Only a valid handle is promised after a resize, not the old one, so it has to be asked for
    // again.
    EXPECT_NE(picture->NativeHandle(), 0u);
}

// Puts made-up events into SDL's queue and lets one PumpEvents call take them all in. The input is
// read before any frame runs, since the pressed states hold for the current frame only.
TEST_F(RenderWindowTest, EventsBecomeInputInWindowPixelsFromTheBottomLeft)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Mouse 0 is an ordinary mouse. SDL gives SDL_TOUCH_MOUSEID to mouse events it makes out of
    // touches.
    e.button.which = 0;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One accented letter in two UTF-8 bytes, which shows that typed text passes through as bytes
    // and is not cut to one per character.
    SDL_strlcpy(text.text.text, "\xc3\xa9", sizeof(text.text.text));
    SDL_PushEvent(&text);
    ASSERT_TRUE(window->PumpEvents(*scene));
    const Input& input = scene->GetInput();
    EXPECT_TRUE(input.PointerPressedThisFrame());
    // SDL counts y from the top and the engine from the bottom: 960 - 20 = 940.
    EXPECT_EQ(input.PointerPosition(), glm::vec2(10.0f, 940.0f));
    EXPECT_TRUE(input.KeyPressedThisFrame("Escape"));
    EXPECT_EQ(input.TypedText(), "\xc3\xa9");
    EXPECT_EQ(input.ScreenWidth(), 540);
    EXPECT_EQ(input.ScreenHeight(), 960);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // False tells the main loop to stop, and the scene remembers the request for code that asks
    // later.
    EXPECT_FALSE(window->PumpEvents(*scene));
    EXPECT_TRUE(scene->QuitRequested());
}

// A mipmapped picture seen small shows the mean of its texels: a red and blue checkerboard (an
// odd number of columns, so the last is folded in) turns purple far away, neither one colour nor
// the black of a texture missing its levels.
TEST_F(RenderWindowTest, AFarMipmappedPictureShowsTheMeanOfItsTexels)
{
    AddCamera({0, 0, 0}).SetClearMode(CameraClear::SolidColor);
    Image checks(63, 64, 4);
    // Of the 63 x 64 = 4032 texels, 2016 are red and 2016 blue, so the mean is exactly half red
    // and half blue.
    for (int y = 0; y < checks.Height(); ++y)
        for (int x = 0; x < checks.Width(); ++x)
            checks.SetColor(x, y, (x + y) % 2 == 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1));
    auto picture = Material::Textured(std::make_shared<Texture>(std::move(checks)));
    picture->shading = ShadingModel::Unlit;
    picture->fog = false;
    AddMesh("Far picture", MeshBuilder::Quad(1.0f, 1.0f), picture, {0, 0, 40})
        .Object()
        .GetTransform()
        .SetLocalEulerAngles({0, 180, 0});
    Frame();
    // The middle of the screen falls on the small quad, which is centred straight ahead of the
    // camera.
    const glm::vec4 c = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene)).ColorAt(270, 480);
    EXPECT_NEAR(c.r, 0.5f, 0.15f);
    EXPECT_NEAR(c.b, 0.5f, 0.15f);
    EXPECT_LT(c.g, 0.1f);
}

// The first frame builds only the programs it draws with; the frames after it warm those the
// scene's other materials (behind the camera, far levels of detail, in the sun's shadow or out
// of it) can ask for, so a surface that comes into view later draws without building one.
TEST_F(RenderWindowTest, TheProgramsTheMaterialsCanNeedAreWarmedAfterTheFirstFrame)
{
    SceneObject& sun = scene->CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    AddCamera({0, 0, 0}).SetClearMode(CameraClear::SolidColor);
    // A textured look: a program the renderer does not build before the first frame.
    Image white(4, 4, 4);
    white.Fill({1.0f, 1.0f, 1.0f, 1.0f});
    auto seen = Material::Textured(std::make_shared<Texture>(std::move(white)));
    AddMesh("Seen", MeshBuilder::Box({1, 1, 1}), seen, {0, 0, 8});

    Image grey(4, 4, 4);
    grey.Fill({0.5f, 0.5f, 0.5f, 1.0f});
    auto textured = Material::Textured(std::make_shared<Texture>(std::move(grey)));
    textured->shading = ShadingModel::Soft;
    textured->fill = 0.2f;
    auto shiny = Material::Colored({0.8f, 0.1f, 0.1f, 1}, ShadingModel::Soft);
    shiny->specular = 0.5f;
    auto rimmed = Material::Colored({0.1f, 0.1f, 0.8f, 1});
    rimmed->rim = 0.3f;
    auto flat = Material::Colored({1, 1, 0, 1}, ShadingModel::Unlit);
    std::vector<MeshRenderer*> hidden;
    // The three materials sit behind the camera, so no frame draws them until they are moved. The
    // textured one must stay first, because front() is given the detail levels and moved far away
    // later.
    for (const auto& material : {textured, shiny, rimmed})
        hidden.push_back(&AddMesh("Behind", MeshBuilder::Box({1, 1, 1}), material, {0, 0, -8}));
    // Its far level draws unlit: a program nothing near asks for.
    const auto box = std::make_shared<const Mesh>(MeshBuilder::Box({1, 1, 1}));
    hidden.front()->SetDetailLevels(DetailLevels({{0.0f, box, nullptr, true}, {30.0f, box, flat, true}}));

    Frame();
    EXPECT_GT(renderer->Stats().litVariantsBuilt, 0) << "the first frame builds what it draws";
    // Starts at -1 so that the loop runs at least once and a count of 0 can only come from the
    // renderer. The limit of 30 frames makes a warm-up that never ends fail instead of hang.
    int missing = -1;
    for (int frame = 0; frame < 30 && missing != 0; ++frame) {
        Frame();
        missing = renderer->Stats().litVariantsMissing;
    }
    EXPECT_EQ(missing, 0);

    // All three now stand in view at once, so their near looks are drawn for the first time in the
    // next frame.
    for (MeshRenderer* r : hidden) r->Object().GetTransform().SetPosition({0, 0, 8});
    Frame();
    // The counter covers the last frame only: it was above 0 after the first one, and 0 now means
    // that nothing was built while these were drawn.
    EXPECT_EQ(renderer->Stats().litVariantsBuilt, 0);
    // At 60 units the object is past the 30 where its second level begins, so it switches to the
    // unlit material.
    hidden.front()->Object().GetTransform().SetPosition({0, 0, 60}); // its far level
    Frame();
    EXPECT_EQ(renderer->Stats().litVariantsBuilt, 0);
}

// The toon and soft ramps share their programs, and the rim, highlight and fill lights share one,
// the material's uniforms choosing among them: a light the material does not have (the rim of a
// soft material, a strength of 0 or below) changes no pixel, one it has shows, and a material
// drawn by the program with the lights looks exactly as it does in the one without them.
TEST_F(RenderWindowTest, OnlyTheLightsAMaterialHasChangeItsPixels)
{
    SceneObject& sun = scene->CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({60, 20, 0});
    sun.AddComponent<Light>();
    AddCamera({0, 0, 0}).SetClearMode(CameraClear::SolidColor);
    auto make = [](ShadingModel shading, float rim, float specular, float fill) {
        auto m = Material::Colored({0.6f, 0.3f, 0.2f, 1}, shading);
        m->rim = rim;
        m->specular = specular;
        m->fill = fill;
        return m;
    };
    MeshRenderer& ball =
        AddMesh("Ball", MeshBuilder::UvSphere(2.0f, 48, 32), make(ShadingModel::Toon, 0, 0, 0), {0, 0, 7});
    // Swaps the material on one and the same ball, so camera, sun and shape stay equal and any
    // byte that differs comes from the material.
    auto draw = [&](const std::shared_ptr<Material>& material) {
        ball.SetMaterial(material);
        Frame();
        return ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene)).Bytes();
    };
    const auto soft = make(ShadingModel::Soft, 0, 0, 0);
    const auto toon = make(ShadingModel::Toon, 0, 0, 0);
    // Where a pair must match, one side often uses 1e-30 as its highlight. That is above 0, so it
    // selects the program with the lights, yet it is far too small to move an 8-bit channel. The
    // first pair has the same fill on both sides, which leaves the rim as the only difference.
    const struct {
        const char* name;
        std::shared_ptr<Material> a, b;
        bool same;
    } cases[] = {
        {"a soft material has no rim", make(ShadingModel::Soft, 0.5f, 0, 0.3f), make(ShadingModel::Soft, 0, 0, 0.3f),
         true},
        {"a highlight below 0 is none", make(ShadingModel::Toon, 0, -0.5f, 0), toon, true},
        {"a fill below 0 is none", make(ShadingModel::Toon, 0, 0, -0.3f), toon, true},
        {"a soft material in the program with the lights", make(ShadingModel::Soft, 0, 1e-30f, 0), soft, true},
        {"a toon material in the program with the lights", make(ShadingModel::Toon, 0, 1e-30f, 0), toon, true},
        {"a toon rim", make(ShadingModel::Toon, 0.5f, 0, 0), toon, false},
        {"a toon highlight", make(ShadingModel::Toon, 0, 0.8f, 0), toon, false},
        {"a soft highlight", make(ShadingModel::Soft, 0, 0.8f, 0), soft, false},
        {"a soft fill", make(ShadingModel::Soft, 0, 0, 0.3f), soft, false},
        {"the toon ramp", toon, soft, false},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> a = draw(c.a);
        const std::vector<std::uint8_t> b = draw(c.b);
        // Whole frames are compared byte for byte: a single changed pixel fails a pair that must
        // match and is enough for one that must not.
        EXPECT_EQ(a == b, c.same) << c.name;
    }
}

// Each look a material can ask for (every shading, with or without a texture, rim, highlight,
// fill, fog or shadow) draws its surface in its own colour, and a box over the ground darkens it
// where its shadow falls.
TEST_F(RenderWindowTest, EveryLookDrawsItsSurfaceAndShadowsFallWhereTheyShould)
{
    SceneObject& sun = scene->CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({90, 0, 0}); // straight down
    sun.AddComponent<Light>().SetShadowStrength(0.6f);
    Camera& camera = AddCamera({0, 0, 0});
    camera.SetClearMode(CameraClear::SolidColor);
    // Magenta makes a missing surface fail both kinds of check: its green is 0, and its blue is no
    // higher than its red.
    camera.SetClearColor({1, 0, 1, 1});
    Image blue(4, 4, 4);
    blue.Fill({0.1f, 0.2f, 0.9f, 1.0f});
    auto texture = std::make_shared<Texture>(std::move(blue));
    struct Look {
        const char* name;
        std::shared_ptr<Material> material;
        bool blue;
    };
    // The shading is set again after creation because a textured material is made without one.
    auto make = [&](ShadingModel shading, bool textured, float rim, float specular, float fill, bool fog) {
        auto m = textured ? Material::Textured(texture) : Material::Colored({0.1f, 0.8f, 0.1f, 1}, shading);
        m->shading = shading;
        m->rim = rim;
        m->specular = specular;
        m->fill = fill;
        m->fog = fog;
        return m;
    };
    const Look looks[] = {{"toon", make(ShadingModel::Toon, false, 0.0f, 0.0f, 0.0f, false), false},
                          {"toon rim", make(ShadingModel::Toon, false, 0.3f, 0.0f, 0.0f, true), false},
                          {"soft fill", make(ShadingModel::Soft, false, 0.0f, 0.0f, 0.2f, true), false},
                          {"highlight", make(ShadingModel::Toon, false, 0.2f, 0.4f, 0.0f, true), false},
                          {"unlit", make(ShadingModel::Unlit, false, 0.0f, 0.0f, 0.0f, true), false},
                          {"textured soft", make(ShadingModel::Soft, true, 0.0f, 0.0f, 0.0f, true), true},
                          {"textured unlit", make(ShadingModel::Unlit, true, 0.0f, 0.0f, 0.0f, false), true}};
    MeshRenderer& quad = AddMesh("Look", MeshBuilder::Quad(4.0f, 4.0f), looks[0].material, {0, 0, 6});
    quad.Object().GetTransform().SetLocalEulerAngles({0, 180, 0});
    // The same quad wears each look in turn, so a failure points to the material and not to the
    // scene.
    for (const Look& look : looks) {
        quad.SetMaterial(look.material);
        Frame();
        const glm::vec4 c = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene)).ColorAt(270, 480);
        // A lead of 0.2 over the other channels leaves room for light and fog to change the
        // brightness, but not the hue.
        if (look.blue) {
            EXPECT_GT(c.b, c.r + 0.2f) << look.name;
            EXPECT_GT(c.b, c.g + 0.2f) << look.name;
        } else {
            EXPECT_GT(c.g, c.r + 0.2f) << look.name;
            EXPECT_GT(c.g, c.b + 0.2f) << look.name;
        }
    }

    // Looking straight down on a lit ground with a box hovering over its middle.
    quad.Object().SetActive(false);
    camera.Object().GetTransform().SetPosition({0, 12, 0});
    camera.Object().GetTransform().SetLocalEulerAngles({90, 0, 0});
    // Without rim, highlight and fog the flat ground has one colour under the sun wherever it is
    // not in shadow. The checks for seams below depend on that.
    AddMesh("Ground", MeshBuilder::Plane(60, 60, 1, 1), make(ShadingModel::Soft, false, 0.0f, 0.0f, 0.0f, false),
            {0, 0, 0})
        .SetCastShadows(false);
    // The sun shines straight down, so the shadow lies under the box, from x = 2 to 4. Seen from
    // 12 units up, the box's lower edge at x = 2, y = 3 hides the ground only from x = 2 * 12 / 9,
    // about 2.67, outwards, which leaves a strip of shadow in view.
    AddMesh("Box", MeshBuilder::Box({2, 2, 2}), Material::Colored({0.9f, 0.1f, 0.1f, 1}), {3, 4, 0});
    Frame();
    Frame();
    const Image frame = ScreenCapture::CaptureNow(*scene, ScreenCapture::FullScreen(*scene));
    // A point on the left, away from the box on the right, gives the colour of unshadowed ground
    // for the comparisons below.
    const glm::vec4 open = frame.ColorAt(60, 480);
    EXPECT_GT(open.g, open.r + 0.2f) << "the ground is seen";
    bool shaded = false;
    for (int y = 380; y < 580 && !shaded; y += 4)
        for (int x = 60; x < 480 && !shaded; x += 4) {
            const glm::vec4 c = frame.ColorAt(x, y);
            // Green must still lead red, which rules out the red box, and be under three quarters
            // of the open ground's green, which rules out small differences.
            shaded = c.g > c.r + 0.1f && c.g < open.g * 0.75f;
        }
    EXPECT_TRUE(shaded) << "the box's shadow darkens the ground";
    // The ground pays the lookup only near the shadow and is drawn without it elsewhere: the two
    // drawings meet without a seam, so all of the ground around the shadow has the open colour.
    auto isBox = [&](glm::vec4 c) { return c.r > open.r + 0.1f; };
    // The bounds start inside out, with left at 540 and right at 0. They close around the darker
    // pixels found, and if there are none, left stays greater than right and the assertion below
    // fails.
    int left = 540, right = 0, top = 960, bottom = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const glm::vec4 c = frame.ColorAt(x, y);
            // Half of an 8-bit step separates equal from darker: a pixel one step down (1/255)
            // counts as shadow, while rounding in the conversion to float does not.
            if (isBox(c) || c.g >= open.g - 0.5f / 255.0f) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_LE(left, right) << "the shadow is seen";
    // An eighth of the screen is 64800 pixels. Larger bounds would leave too little ground outside
    // them for the search for seams to mean anything.
    EXPECT_LT((right - left) * (bottom - top), 540 * 960 / 8) << "the shadow lies around the box";
    int seams = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const glm::vec4 c = frame.ColorAt(x, y);
            const bool nearShadow = x >= left && x <= right && y >= top && y <= bottom;
            // The colours must be exactly equal, as even one step of difference would draw a
            // visible line where the two drawings meet. The vec3 leaves alpha out.
            if (!nearShadow && !isBox(c) && glm::vec3(c) != glm::vec3(open)) ++seams;
        }
    EXPECT_EQ(seams, 0) << "the ground around the shadow has the open ground's colour";
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// Opens one window without an icon and one with it, so that HasIcon is seen to give both answers.
TEST(WindowIconTest, AWindowGivenAnIconHandsItToTheWindowManager)
{
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    auto plain = Window::Create(options);
    // A machine without a display cannot open any window, so the test is skipped there instead of
    // failing.
    if (!plain) GTEST_SKIP() << "no display";
    EXPECT_FALSE(plain->HasIcon());
    // The first window is closed before the second is made, so the two never exist together.
    plain.reset();

    options.icon = Image(32, 32, 4);
    options.icon.Fill({0.2f, 0.6f, 0.2f, 1.0f});
    const auto withIcon = Window::Create(options);
    // A window could be opened a moment ago, so failing now is an error and not a reason to skip.
    ASSERT_TRUE(withIcon);
    EXPECT_TRUE(withIcon->HasIcon());
}

} // namespace
} // namespace Engine
