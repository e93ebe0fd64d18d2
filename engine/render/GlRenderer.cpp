/*
 * Runs a window's frames with OpenGL: opens the device and its passes, draws the cameras' views,
 * adds the UI and shows the result. Install opens the device or falls back to the null renderer.
 * In a frame, DrawScene draws the views and begins the UI, then Present finishes the UI, serves
 * captures and swaps. A view is culled and its shadows prepared before its opaque items, sky,
 * transparent items, particles and texts are drawn, in that order. Shutdown releases the device,
 * and the other methods check for it before they use it.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GlBillboardPass.h"
#include "engine/render/GlLitPass.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShadowPass.h"
#include "engine/render/GlSkyPass.h"
#include "engine/render/GlViewState.h"
#include "engine/render/GlWorldCache.h"
#include "engine/render/ImGuiHost.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneCuller.h"
#include "engine/render/Window.h"

namespace Engine {
namespace {

// Each costs the driver under a millisecond to link; a menu frame has the room for two.
constexpr int kLitVariantsWarmedPerFrame = 2;

} // namespace

// Members are destroyed in reverse order, so the window, declared first, is still held while the
// passes release their OpenGL objects.
struct GlRenderer::Device {
    std::shared_ptr<Window> window;
    ImGuiHost ui;
    GlLitPass lit;
    GlShadowPass shadows;
    GlSkyPass sky;
    GlBillboardPass billboards;
    GlWorldCache world;
    SceneCuller culler;
    std::vector<Camera*> cameras;
    std::uint64_t frame = 0;
    // Decided once in DrawScene and read again by ReadScreen and Present, so one frame is treated
    // the same throughout even if the window is minimised halfway.
    bool minimisedFrame = false;

    // Runs before any member is destroyed. It also runs for a device whose Build failed, where
    // ui.Start was not called.
    ~Device() { ui.Stop(); }

    bool Build();
    void DrawFrame(Scene& scene, const RenderQuality& quality, RenderStats& stats);
    void DrawView(Scene& scene, Camera& camera, const RenderQuality& quality, RenderStats& stats);
    // The opaque renderers and the sky of a view, or of its moving part over the kept still part.
    void DrawOpaque(const ViewState& view, GlWorldCache::Use use, const EnvironmentSettings& env, const Light* sun,
                    const RenderQuality& quality, RenderStats& stats);
};

// ---------------------------------------------------------------------------------------------
// Setting up.

std::unique_ptr<GlRenderer::Device> GlRenderer::OpenDevice(Window& window)
{
    if (!window.NativeContext()) {
        Log::Error("The renderer has no OpenGL context");
        return nullptr;
    }
    // The version comes as major times ten plus minor, so 33 is 3.3, and the message splits it
    // again with / and %.
    if (epoxy_gl_version() < 33) {
        Log::Error("The renderer needs OpenGL 3.3; this context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        return nullptr;
    }
    // The generation must begin before any OpenGL object is made, and a failure after this point
    // has to end it again.
    GlContextGeneration::Begin();
    GlTextureObject::SetBlendMipLevels(
        !Window::IsSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    auto device = std::make_unique<Device>();
    device->window = window.shared_from_this();
    if (!device->Build()) {
        // The device goes first: destructors such as the billboard pass's delete their objects
        // only while a generation is alive.
        device.reset();
        GlContextGeneration::End();
        return nullptr;
    }
    // A missing UI is not fatal; the scene is still drawn.
    if (!device->ui.Start(window.NativeWindow(), window.NativeContext()))
        Log::Warning("The UI will not be drawn in this window");
    Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return device;
}

bool GlRenderer::Device::Build()
{
    if (!lit.Build() || !shadows.Build() || !sky.Build() || !billboards.Build()) return false;
    // OpenGL keeps an error until it is asked for, so one check here covers the set-up of the four
    // passes.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error("The renderer could not set up its buffers (OpenGL error " + std::to_string(error) + ")");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// One frame.

void GlRenderer::Device::DrawFrame(Scene& scene, const RenderQuality& quality, RenderStats& stats)
{
    // Starts at 1 for the first drawn frame, which the warming below relies on. Minimised frames
    // are not counted.
    ++frame;
    const RenderRegistry& registry = RenderRegistry::Of(scene);
    cameras.clear();
    // A camera that draws to a texture and holds its picture is left out, so its texture keeps the
    // earlier image. Screen cameras stay in whatever they answer.
    for (Camera* c : registry.cameras)
        if (!(c->TargetTexture() && c->HoldsPicture())) cameras.push_back(c);
    // Off-screen cameras first (their pictures may be shown in this frame's UI), then the screen
    // cameras by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // The sort is stable, so cameras of the same kind and depth keep their order in the
        // registry.
        const bool ta = static_cast<bool>(a->TargetTexture()), tb = static_cast<bool>(b->TargetTexture());
        if (ta != tb) return ta;
        return a->Depth() < b->Depth();
    });
    bool screenDrawn = false;
    for (Camera* c : cameras) {
        DrawView(scene, *c, quality, stats);
        screenDrawn = screenDrawn || !c->TargetTexture();
    }
    stats.cameras = static_cast<int>(cameras.size());
    // Counts the programs that draws had to wait for; those warmed below do not pass through
    // DrawnVariant and stay out of it.
    stats.litVariantsBuilt = lit.TakeVariantsBuiltByDraws();
    // The first frame builds only what it draws; the frames after it warm the rest.
    if (frame > 1) {
        const Light* sun = Light::Sun(scene);
        stats.litVariantsMissing =
            lit.WarmVariants(RenderRegistry::Of(scene), Environment::Current(scene), quality,
                             quality.shadows && sun && sun->CastsShadows(), frame, kLitVariantsWarmedPerFrame);
    }
    // The last view may have been drawn into a texture, so the window's framebuffer and full
    // viewport are set again for the UI.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 drawable = window->DrawableSize();
    glViewport(0, 0, drawable.x, drawable.y);
    // After a swap the back buffer's contents are undefined, so with no screen camera it is
    // cleared to the horizon colour.
    if (!screenDrawn) {
        const glm::vec3 horizon = Environment::Current(scene).skyHorizon;
        glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void GlRenderer::Device::DrawView(Scene& scene, Camera& camera, const RenderQuality& quality, RenderStats& stats)
{
    RenderRegistry& registry = RenderRegistry::Of(scene);
    const EnvironmentSettings env = Environment::Current(scene);
    const Light* sun = Light::Sun(scene);

    GLuint framebuffer = 0;
    glm::ivec2 size = window->DrawableSize();
    const bool offscreen = static_cast<bool>(camera.TargetTexture());
    if (offscreen) {
        const GlRenderTarget& target = GlRenderTarget::For(*camera.TargetTexture());
        framebuffer = target.framebuffer;
        size = {target.width, target.height};
    }
    // Also keeps the aspect ratio below from dividing by a height of 0.
    if (size.x <= 0 || size.y <= 0) return;

    ViewState view;
    view.pose = camera.Pose();
    view.view = Camera::ViewMatrix(view.pose);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    // The clamp keeps the projection finite: its scale depends on the tangent of half the angle,
    // which is 0 at 0 degrees and unbounded at 180.
    view.projection = glm::perspective(glm::radians(std::clamp(view.pose.fieldOfView, 1.0f, 179.0f)), aspect,
                                       camera.NearPlane(), camera.FarPlane());
    // Off-screen pictures are drawn upside down so their rows come out top row first.
    if (offscreen) view.projection = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * view.projection;
    view.viewProjection = view.projection * view.view;
    view.right = view.pose.rotation * glm::vec3(1, 0, 0);
    view.up = view.pose.rotation * glm::vec3(0, 1, 0);
    view.layerMask = camera.CullingMask();
    view.clear = camera.ClearMode();
    view.clearColor = camera.ClearColor();
    view.viewport = size;

    SceneCuller::View cull;
    cull.viewProjection = view.viewProjection;
    cull.eye = view.pose.position;
    cull.layerMask = view.layerMask;
    cull.frame = frame;
    culler.Cull(registry, cull);
    stats.consideredObjects += culler.Considered();
    stats.culledObjects += culler.Culled();
    stats.visibleObjects += static_cast<int>(culler.Opaque().size() + culler.Transparent().size());

    // Off-screen views get no shadow map of their own, and view.shadows keeps its default. This
    // step comes before world.Begin, which takes the casters and the texel size.
    if (quality.shadows && sun && sun->CastsShadows() && !offscreen)
        view.shadows = shadows.PrepareShadows(registry, *sun, quality, view, {&culler.Opaque(), &culler.Transparent()},
                                              frame, stats);
    const GlWorldCache::Use use =
        world.Begin(view, culler.Opaque(), shadows.Casters(), env, sun, quality, shadows.TexelSize(), !offscreen);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the depth mask, the colour mask and the scissor, so a setting left over from
    // an earlier pass would make the clear incomplete.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // Depth is cleared in either case, but for the remaining clear modes the colour stays, so the
    // view is drawn over what is there already.
    GLbitfield clearBits = GL_DEPTH_BUFFER_BIT;
    if (view.clear == CameraClear::SolidColor) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        clearBits |= GL_COLOR_BUFFER_BIT;
    } else if (view.clear == CameraClear::Sky) {
        glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
        clearBits |= GL_COLOR_BUFFER_BIT;
    }
    // With Reuse, DrawOpaque copies the kept picture over the view, so a clear here would be
    // wasted.
    if (use != GlWorldCache::Use::Reuse) glClear(clearBits);

    // The x mirror of the view flips the winding; the upside-down off-screen picture flips it back.
    glFrontFace(offscreen ? GL_CCW : GL_CW);
    glEnable(GL_DEPTH_TEST);
    // GlLitPass::DrawShadowedInside depends on GL_LESS: its second drawing meets equal depth and
    // must fail there. GL_LEQUAL would let it paint over the shadows.
    glDepthFunc(GL_LESS);
    if (use == GlWorldCache::Use::Off) {
        lit.DrawMeshes(culler.Opaque(), view, env, sun, quality, shadows, false, stats);
        if (view.clear == CameraClear::Sky) sky.DrawSky(view, env, sun);
    } else {
        DrawOpaque(view, use, env, sun, quality, stats);
        if (use == GlWorldCache::Use::Reuse) ++stats.viewsOverKeptWorld;
    }
    // Blended items come after the opaque ones and the sky because they mix with the colours
    // already drawn.
    lit.DrawMeshes(culler.Transparent(), view, env, sun, quality, shadows, true, stats);
    billboards.DrawParticles(registry, view, env, stats);
    billboards.DrawWorldTexts(registry, view, env, stats);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void GlRenderer::Device::DrawOpaque(const ViewState& view, GlWorldCache::Use use, const EnvironmentSettings& env,
                                    const Light* sun, const RenderQuality& quality, RenderStats& stats)
{
    const glm::ivec2 size = view.viewport;
    const bool withSky = view.clear == CameraClear::Sky;
    // The still items and the sky are kept before the moving items are drawn; otherwise the kept
    // picture would hold moving items where they stood in this frame.
    if (use == GlWorldCache::Use::Keep) {
        lit.DrawMeshes(world.StaticItems(), view, env, sun, quality, shadows, false, stats);
        if (withSky) sky.DrawSky(view, env, sun);
        world.Keep(size);
    } else {
        world.CopyBack(size);
        // Where a moving shadow falls or fell, the still part is drawn again from scratch.
        glEnable(GL_SCISSOR_TEST);
        for (int i = 0; i < world.Redrawn().count; ++i) {
            ViewState clipped = view;
            // The rectangle also travels in the view, so that DrawMeshes can narrow the scissor
            // for shadows and then put this one back.
            clipped.scissor = world.Redrawn().rects[i];
            const PixelRect& r = clipped.scissor;
            glScissor(r.x, r.y, r.width, r.height);
            stats.keptWorldRedrawn += r.width * r.height;
            // The depth part of the clear needs depth writes on, whatever the sky of the previous
            // rectangle left set. The scissor limits the clear to this rectangle.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            lit.DrawMeshes(world.StaticItemsIn(r), clipped, env, sun, quality, shadows, false, stats);
            if (withSky) sky.DrawSky(clipped, env, sun);
        }
        // The moving items are drawn over the whole view, not just the redrawn rectangles.
        glDisable(GL_SCISSOR_TEST);
    }
    lit.DrawMeshes(world.MovingItems(), view, env, sun, quality, shadows, false, stats);
}

// ---------------------------------------------------------------------------------------------
// The system.

Renderer& Renderer::Install(Scene& scene, Window& window)
{
    std::unique_ptr<GlRenderer::Device> device = GlRenderer::OpenDevice(window);
    // The caller gets a working Renderer either way, so a window without a usable context does not
    // stop the scene.
    if (!device) {
        Log::Error("Drawing is off: the window renderer could not start");
        return NullRenderer::Install(scene);
    }
    return scene.AddSystem<GlRenderer>(scene, window, std::move(device));
}

GlRenderer::GlRenderer(Scene& scene, Window& window, std::unique_ptr<Device> device)
    : Renderer(scene), device_(std::move(device))
{
    GpuUploader::Install(this);
    // The hook keeps a plain pointer into the device. The device lives on the heap and does not
    // move, and Shutdown removes the hook before freeing it.
    ImGuiHost* ui = &device_->ui;
    window.SetEventHook([ui](const void* event) { ui->ProcessEvent(event); });
}

GlRenderer::~GlRenderer() { Shutdown(); }

glm::ivec2 GlRenderer::ScreenSize() const { return device_ ? device_->window->Size() : glm::ivec2(0); }

void GlRenderer::DrawScene()
{
    if (!device_) return;
    // Reset even when nothing is drawn, so a minimised frame reports empty statistics instead of
    // the last drawn ones.
    stats_ = {};
    device_->minimisedFrame = device_->window->IsMinimised();
    if (!device_->minimisedFrame) device_->DrawFrame(GetScene(), quality_, stats_);
    // The UI frame begins even when minimised, to pair with the Finish call in Present.
    device_->ui.BeginFrame();
}

// Takes a rectangle in window pixels, with y counted from the bottom, and returns an image of that
// size. Parts outside the window are not written. With no device the image comes back as it was
// made.
Image GlRenderer::ReadScreen(PixelRect rect)
{
    Image image(rect.width, rect.height, 3);
    if (!device_ || image.Empty()) return image;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Finishes the UI before reading, so that it is in the picture.
    device_->ui.Finish(!device_->minimisedFrame);
    const glm::ivec2 screen = device_->window->Size();
    const glm::ivec2 drawable = device_->window->DrawableSize();
    const PixelRect visible = rect.ClippedTo(screen.x, screen.y);
    if (visible.Empty()) return image;
    // Window pixels to framebuffer pixels (they differ on high-DPI screens).
    const float sx = screen.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(screen.x) : 1.0f;
    const float sy = screen.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(screen.y) : 1.0f;
    // The start is rounded down and the end up, to cover each framebuffer pixel the rectangle
    // touches. At a scale of 1.5, x = 1 with width 1 runs from 1.5 to 3, so pixels 1 and 2 are
    // read.
    const int fx0 = std::clamp(static_cast<int>(std::floor(static_cast<float>(visible.x) * sx)), 0, drawable.x);
    const int fy0 = std::clamp(static_cast<int>(std::floor(static_cast<float>(visible.y) * sy)), 0, drawable.y);
    const int fx1 =
        std::clamp(static_cast<int>(std::ceil(static_cast<float>(visible.x + visible.width) * sx)), fx0, drawable.x);
    const int fy1 =
        std::clamp(static_cast<int>(std::ceil(static_cast<float>(visible.y + visible.height) * sy)), fy0, drawable.y);
    const int fw = fx1 - fx0, fh = fy1 - fy0;
    if (fw <= 0 || fh <= 0) return image;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh) * 3);
    glReadBuffer(GL_BACK);
    // The default alignment of 4 would pad the rows: 5 pixels are 15 bytes but would be written as
    // 16, beyond what `pixels` has room for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(fx0, fy0, fw, fh, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = visible.y; y < visible.y + visible.height; ++y) {
        // OpenGL rows run bottom up. For rect.y = 10 and a height of 4, y = 10 goes to row 3 and y
        // = 13 to row 0.
        const int row = rect.y + rect.height - 1 - y; // image rows run top down
        // Takes the framebuffer pixel under the window pixel's centre. At a scale of 1.5 with fy0
        // = 1, y = 1 gives 2.25, cut to 2, then row 1 of the pixels read.
        const int fy = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f) * sy) - fy0, 0, fh - 1);
        for (int x = visible.x; x < visible.x + visible.width; ++x) {
            const int fx = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f) * sx) - fx0, 0, fw - 1);
            const std::uint8_t* source =
                pixels.data() +
                (static_cast<std::size_t>(fy) * static_cast<std::size_t>(fw) + static_cast<std::size_t>(fx)) * 3;
            std::uint8_t* target = image.Pixel(x - rect.x, row);
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
        }
    }
    return image;
}

void GlRenderer::Present()
{
    if (!device_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The order matters: the UI is finished first so that captures include it, and captures are
    // served before the swap, after which the back buffer is undefined.
    device_->ui.Finish(!device_->minimisedFrame);
    ServeCaptures();
    if (device_->minimisedFrame)
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // nothing to show: do not spin
    else
        device_->window->SwapBuffers();
}

void GlRenderer::Shutdown()
{
    // Makes a second call harmless, as when the destructor runs after an explicit Shutdown.
    if (!device_) return;
    // The uploader and the event hook lead back to the device, so both are detached before it is
    // freed. The generation ends last, because the passes check it while deleting their objects.
    GpuUploader::Uninstall(this);
    device_->window->SetEventHook({});
    device_.reset();
    GlContextGeneration::End();
}

std::uintptr_t GlRenderer::UploadTexture(const Texture& texture)
{
    // 0 names no texture in OpenGL, so a caller can tell that there is nothing to show once the
    // device is gone.
    if (!device_) return 0;
    return GlTextureObject::For(texture).name;
}

std::uintptr_t GlRenderer::PrepareTarget(const RenderTexture& target)
{
    if (!device_) return 0;
    return GlRenderTarget::For(target).color;
}

} // namespace Engine
