#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/ImGuiHost.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneCuller.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/Window.h"
#include "engine/render/WorldText.h"
#include "engine/render/WorldTextFont.h"

namespace Engine {
namespace {

// Casters this far behind the shadow box (towards the sun) still throw shadows into it.
constexpr float kShadowCasterReach = 100.0f;

struct BillboardVertex {
    glm::vec3 position;
    glm::vec4 color;
    glm::vec2 uv;
};

struct LitUniforms {
    GLint model, normalMatrix, viewProjection, lightViewProjection, uvTransform;
    GLint baseColor, emission, texture, shadowMap, shading, rim, specular, fill, receiveShadows;
    GLint shadowStrength, shadowTaps, shadowTexel, lightDirection, lightColor, ambientSky, ambientGround;
    GLint cameraPosition, fog, fogColor, fogRange;

    void Find(const GlProgram& p)
    {
        model = p.Uniform("uModel");
        normalMatrix = p.Uniform("uNormalMatrix");
        viewProjection = p.Uniform("uViewProjection");
        lightViewProjection = p.Uniform("uLightViewProjection");
        uvTransform = p.Uniform("uUvTransform");
        baseColor = p.Uniform("uBaseColor");
        emission = p.Uniform("uEmission");
        texture = p.Uniform("uTexture");
        shadowMap = p.Uniform("uShadowMap");
        shading = p.Uniform("uShading");
        rim = p.Uniform("uRim");
        specular = p.Uniform("uSpecular");
        fill = p.Uniform("uFill");
        receiveShadows = p.Uniform("uReceiveShadows");
        shadowStrength = p.Uniform("uShadowStrength");
        shadowTaps = p.Uniform("uShadowTaps");
        shadowTexel = p.Uniform("uShadowTexel");
        lightDirection = p.Uniform("uLightDirection");
        lightColor = p.Uniform("uLightColor");
        ambientSky = p.Uniform("uAmbientSky");
        ambientGround = p.Uniform("uAmbientGround");
        cameraPosition = p.Uniform("uCameraPosition");
        fog = p.Uniform("uFog");
        fogColor = p.Uniform("uFogColor");
        fogRange = p.Uniform("uFogRange");
    }
};

// What one view is drawn with.
struct ViewState {
    CameraPose pose;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 lightViewProjection{1.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    std::uint32_t layerMask = Camera::kAllLayers;
    bool shadows = false;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.0f};
    glm::ivec2 viewport{0};
};

int ShadingIndex(ShadingModel s) { return s == ShadingModel::Toon ? 0 : s == ShadingModel::Soft ? 1 : 2; }

} // namespace

struct GlRenderer::Device {
    std::shared_ptr<Window> window;
    ImGuiHost ui;
    GlProgram lit, depth, sky, billboard;
    LitUniforms litUniforms{};
    GLint depthModel = -1, depthLightViewProjection = -1;
    GLint skyInverse = -1, skyCamera = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyLight = -1,
          skyLightColor = -1, skySunSize = -1;
    GLint billboardViewProjection = -1, billboardTexture = -1, billboardCamera = -1, billboardFog = -1,
          billboardFogColor = -1, billboardFogRange = -1;
    GLuint emptyVao = 0;
    GLuint billboardVao = 0, billboardVbo = 0;
    std::size_t billboardCapacity = 0;
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    int shadowSize = 0;
    std::shared_ptr<Texture> white = TextureGenerator::Solid(glm::vec4(1.0f));
    std::shared_ptr<Texture> softDisc = TextureGenerator::SoftDisc(64);
    std::unique_ptr<WorldTextFont> font;
    SceneCuller culler, shadowCuller;
    std::vector<Camera*> cameras;
    std::vector<BillboardVertex> billboardVertices;
    std::vector<GlyphQuad> glyphs;
    std::uint64_t frame = 0;
    bool minimisedFrame = false;

    ~Device()
    {
        ui.Stop();
        if (!GlContextGeneration::Alive(GlContextGeneration::Current())) return;
        if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
        if (billboardVao) glDeleteVertexArrays(1, &billboardVao);
        if (billboardVbo) glDeleteBuffers(1, &billboardVbo);
        if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    }

    bool Build();
    void EnsureShadowMap(int size);
    void DrawFrame(Scene& scene, const RenderQuality& quality, RenderStats& stats);
    void DrawView(Scene& scene, Camera& camera, const RenderQuality& quality, RenderStats& stats);
    bool PrepareShadows(RenderRegistry& registry, const Light& sun, const RenderQuality& quality, ViewState& view,
                        RenderStats& stats);
    void DrawMeshes(const std::vector<DrawItem>& items, const ViewState& view, const EnvironmentSettings& env,
                    const Light* sun, const RenderQuality& quality, bool transparent, RenderStats& stats);
    void DrawSky(const ViewState& view, const EnvironmentSettings& env, const Light* sun);
    void DrawParticles(const RenderRegistry& registry, const ViewState& view, const EnvironmentSettings& env,
                       RenderStats& stats);
    void DrawWorldTexts(const RenderRegistry& registry, const ViewState& view, const EnvironmentSettings& env,
                        RenderStats& stats);
    void UseBillboardProgram(const ViewState& view, const EnvironmentSettings& env);
    void FlushBillboards(const Texture& texture, BlendMode blend, RenderStats& stats);
    void AddQuad(glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec4 color, glm::vec2 uv0, glm::vec2 uv1);
};

// ---------------------------------------------------------------------------------------------
// Setting up.

std::unique_ptr<GlRenderer::Device> GlRenderer::OpenDevice(Window& window)
{
    if (!window.NativeContext()) {
        Log::Error("The renderer has no OpenGL context");
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        Log::Error("The renderer needs OpenGL 3.3; this context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                   std::to_string(epoxy_gl_version() % 10));
        return nullptr;
    }
    GlContextGeneration::Begin();
    auto device = std::make_unique<Device>();
    device->window = window.shared_from_this();
    if (!device->Build()) {
        device.reset();
        GlContextGeneration::End();
        return nullptr;
    }
    if (!device->ui.Start(window.NativeWindow(), window.NativeContext()))
        Log::Warning("The UI will not be drawn in this window");
    Log::Info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return device;
}

bool GlRenderer::Device::Build()
{
    using namespace GlShaderSources;
    if (!lit.Build("lit", kLitVertex, kLitFragment) || !depth.Build("depth", kDepthVertex, kDepthFragment) ||
        !sky.Build("sky", kSkyVertex, kSkyFragment) ||
        !billboard.Build("billboard", kBillboardVertex, kBillboardFragment))
        return false;
    litUniforms.Find(lit);
    depthModel = depth.Uniform("uModel");
    depthLightViewProjection = depth.Uniform("uLightViewProjection");
    skyInverse = sky.Uniform("uInverseViewProjection");
    skyCamera = sky.Uniform("uCameraPosition");
    skyTop = sky.Uniform("uSkyTop");
    skyHorizon = sky.Uniform("uSkyHorizon");
    skyBottom = sky.Uniform("uSkyBottom");
    skyLight = sky.Uniform("uLightDirection");
    skyLightColor = sky.Uniform("uLightColor");
    skySunSize = sky.Uniform("uSunSize");
    billboardViewProjection = billboard.Uniform("uViewProjection");
    billboardTexture = billboard.Uniform("uTexture");
    billboardCamera = billboard.Uniform("uCameraPosition");
    billboardFog = billboard.Uniform("uFog");
    billboardFogColor = billboard.Uniform("uFogColor");
    billboardFogRange = billboard.Uniform("uFogRange");

    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardVbo);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
    const auto stride = static_cast<GLsizei>(sizeof(BillboardVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
    glBindVertexArray(0);
    billboardVertices.reserve(6 * 2048);
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error("The renderer could not set up its buffers (OpenGL error " + std::to_string(error) + ")");
        return false;
    }
    return true;
}

void GlRenderer::Device::EnsureShadowMap(int size)
{
    size = std::clamp(size, 256, 4096);
    if (shadowTexture && shadowSize == size) return;
    if (!shadowTexture) {
        glGenTextures(1, &shadowTexture);
        glGenFramebuffers(1, &shadowFramebuffer);
    }
    shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("The shadow map is not usable");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---------------------------------------------------------------------------------------------
// One frame.

void GlRenderer::Device::DrawFrame(Scene& scene, const RenderQuality& quality, RenderStats& stats)
{
    ++frame;
    const RenderRegistry& registry = RenderRegistry::Of(scene);
    cameras.clear();
    for (Camera* c : registry.cameras)
        if (!(c->TargetTexture() && c->HoldsPicture())) cameras.push_back(c);
    // Off-screen cameras first (their pictures may be shown in this frame's UI), then the screen
    // cameras by depth.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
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
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 drawable = window->DrawableSize();
    glViewport(0, 0, drawable.x, drawable.y);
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
    if (size.x <= 0 || size.y <= 0) return;

    ViewState view;
    view.pose = camera.Pose();
    view.view = Camera::ViewMatrix(view.pose);
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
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

    if (quality.shadows && sun && sun->CastsShadows() && !offscreen)
        view.shadows = PrepareShadows(registry, *sun, quality, view, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    GLbitfield clearBits = GL_DEPTH_BUFFER_BIT;
    if (view.clear == CameraClear::SolidColor) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
        clearBits |= GL_COLOR_BUFFER_BIT;
    } else if (view.clear == CameraClear::Sky) {
        glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
        clearBits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clearBits);

    // The x mirror of the view flips the winding; the upside-down off-screen picture flips it back.
    glFrontFace(offscreen ? GL_CCW : GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    DrawMeshes(culler.Opaque(), view, env, sun, quality, false, stats);
    if (view.clear == CameraClear::Sky) DrawSky(view, env, sun);
    DrawMeshes(culler.Transparent(), view, env, sun, quality, true, stats);
    DrawParticles(registry, view, env, stats);
    DrawWorldTexts(registry, view, env, stats);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

bool GlRenderer::Device::PrepareShadows(RenderRegistry& registry, const Light& sun, const RenderQuality& quality,
                                        ViewState& view, RenderStats& stats)
{
    // Sized to the view: about three shadow texels for every four pixels along the longer side
    // (in steps of 128), never more than the quality allows.
    const int longer = std::max(view.viewport.x, view.viewport.y);
    EnsureShadowMap(std::min(quality.shadowMapSize, (longer * 3 / 4 + 127) / 128 * 128));
    const float radius = std::max(quality.shadowDistance, 1.0f) * 0.5f;
    const glm::vec3 forward = view.pose.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 centre = view.pose.position + forward * radius;
    const glm::vec3 direction = sun.Direction();
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Rotation only, so the box can be moved in whole texels and shadow edges do not crawl.
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), direction, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(shadowSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const float reach = radius + kShadowCasterReach;
    const glm::mat4 lightProjection =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - reach, -c.z + radius);
    view.lightViewProjection = lightProjection * lightView;

    SceneCuller::View cull;
    cull.viewProjection = view.lightViewProjection;
    cull.eye = centre;
    cull.layerMask = view.layerMask;
    cull.frame = frame;
    cull.castersOnly = true;
    cull.minCasterDiameter = texel;
    shadowCuller.Cull(registry, cull);
    stats.shadowCasters += static_cast<int>(shadowCuller.Opaque().size());

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth.Use();
    GlProgram::Set(depthLightViewProjection, view.lightViewProjection);
    for (const DrawItem& item : shadowCuller.Opaque()) {
        const GlMeshBuffers& buffers = GlMeshBuffers::For(*item.renderer->GetMesh());
        GlProgram::Set(depthModel, item.renderer->CachedWorldMatrix());
        glBindVertexArray(buffers.vao);
        glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

void GlRenderer::Device::DrawMeshes(const std::vector<DrawItem>& items, const ViewState& view,
                                    const EnvironmentSettings& env, const Light* sun, const RenderQuality& quality,
                                    bool transparent, RenderStats& stats)
{
    if (items.empty()) return;
    const LitUniforms& u = litUniforms;
    lit.Use();
    GlProgram::Set(u.viewProjection, view.viewProjection);
    GlProgram::Set(u.lightViewProjection, view.lightViewProjection);
    GlProgram::Set(u.cameraPosition, view.pose.position);
    GlProgram::Set(u.lightDirection, sun ? sun->Direction() : glm::vec3(0, -1, 0));
    GlProgram::Set(u.lightColor, sun ? sun->Color() * sun->Intensity() : glm::vec3(0.0f));
    GlProgram::Set(u.shadowStrength, sun ? sun->ShadowStrength() : 0.0f);
    GlProgram::Set(u.shadowTaps, quality.shadowFilterTaps);
    GlProgram::Set(u.shadowTexel, glm::vec2(shadowSize > 0 ? 1.0f / static_cast<float>(shadowSize) : 0.0f));
    GlProgram::Set(u.ambientSky, env.ambientSky);
    GlProgram::Set(u.ambientGround, env.ambientGround);
    GlProgram::Set(u.fogColor, env.fogColor);
    GlProgram::Set(u.fogRange, glm::vec2(env.fogStart, env.fogEnd));
    GlProgram::Set(u.texture, 0);
    GlProgram::Set(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.shadows ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);

    if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const Material* current = nullptr;
    GLuint boundVao = 0;
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        const Material& m = *r.GetMaterial();
        if (&m != current) {
            current = &m;
            GlProgram::Set(u.baseColor, m.baseColor);
            GlProgram::Set(u.emission, m.emission);
            GlProgram::Set(u.shading, ShadingIndex(m.shading));
            GlProgram::Set(u.rim, m.shading == ShadingModel::Toon ? m.rim : 0.0f);
            GlProgram::Set(u.specular, m.specular);
            GlProgram::Set(u.fill, m.fill);
            GlProgram::Set(u.uvTransform, glm::vec4(m.uvScale, m.uvOffset));
            GlProgram::Set(u.fog, m.fog && env.fog ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, GlTextureObject::For(m.texture ? *m.texture : *white).name);
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            if (transparent) {
                if (m.blend == BlendMode::Additive)
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        const bool receive = view.shadows && r.ReceiveShadows() && m.shading != ShadingModel::Unlit;
        GlProgram::Set(u.receiveShadows, receive ? 1.0f : 0.0f);
        const glm::mat4& model = r.CachedWorldMatrix();
        GlProgram::Set(u.model, model);
        GlProgram::Set(u.normalMatrix, glm::inverseTranspose(glm::mat3(model)));
        const GlMeshBuffers& buffers = GlMeshBuffers::For(*r.GetMesh());
        if (buffers.vao != boundVao) {
            glBindVertexArray(buffers.vao);
            boundVao = buffers.vao;
        }
        glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += buffers.indexCount / 3;
    }
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Device::DrawSky(const ViewState& view, const EnvironmentSettings& env, const Light* sun)
{
    sky.Use();
    GlProgram::Set(skyInverse, glm::inverse(view.viewProjection));
    GlProgram::Set(skyCamera, view.pose.position);
    GlProgram::Set(skyTop, env.skyTop);
    GlProgram::Set(skyHorizon, env.skyHorizon);
    GlProgram::Set(skyBottom, env.skyBottom);
    GlProgram::Set(skyLight, sun ? sun->Direction() : glm::vec3(0, -1, 0));
    GlProgram::Set(skyLightColor, sun ? sun->Color() * sun->Intensity() : glm::vec3(0.0f));
    GlProgram::Set(skySunSize, sun ? env.sunDiscSize : 0.0f);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::Device::UseBillboardProgram(const ViewState& view, const EnvironmentSettings& env)
{
    billboard.Use();
    GlProgram::Set(billboardViewProjection, view.viewProjection);
    GlProgram::Set(billboardTexture, 0);
    GlProgram::Set(billboardCamera, view.pose.position);
    GlProgram::Set(billboardFog, env.fog ? 1.0f : 0.0f);
    GlProgram::Set(billboardFogColor, env.fogColor);
    GlProgram::Set(billboardFogRange, glm::vec2(env.fogStart, env.fogEnd));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
}

void GlRenderer::Device::AddQuad(glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec4 color, glm::vec2 uv0,
                                 glm::vec2 uv1)
{
    // uv0 at the top-left corner, uv1 at the bottom-right.
    const BillboardVertex bl{centre - right - up, color, {uv0.x, uv1.y}};
    const BillboardVertex br{centre + right - up, color, {uv1.x, uv1.y}};
    const BillboardVertex tr{centre + right + up, color, {uv1.x, uv0.y}};
    const BillboardVertex tl{centre - right + up, color, {uv0.x, uv0.y}};
    billboardVertices.insert(billboardVertices.end(), {bl, br, tr, bl, tr, tl});
}

void GlRenderer::Device::FlushBillboards(const Texture& texture, BlendMode blend, RenderStats& stats)
{
    if (billboardVertices.empty()) return;
    const std::size_t bytes = billboardVertices.size() * sizeof(BillboardVertex);
    if (bytes > billboardCapacity) {
        billboardCapacity = std::max(bytes, billboardCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity), nullptr, GL_STREAM_DRAW); // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), billboardVertices.data());
    if (blend == BlendMode::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, GlTextureObject::For(texture).name);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(billboardVertices.size()));
    ++stats.drawCalls;
    billboardVertices.clear();
}

void GlRenderer::Device::DrawParticles(const RenderRegistry& registry, const ViewState& view,
                                       const EnvironmentSettings& env, RenderStats& stats)
{
    bool programReady = false;
    for (ParticleSystem* system : registry.particleSystems) {
        if (system->ParticleCount() == 0) continue;
        if (!(view.layerMask & Camera::LayerBit(system->Object().Layer()))) continue;
        if (!programReady) {
            UseBillboardProgram(view, env);
            programReady = true;
        }
        const ParticleSettings& s = system->Settings();
        const bool local = s.space == ParticleSpace::Local;
        const glm::mat4 toWorld = local ? system->GetTransform().LocalToWorld() : glm::mat4(1.0f);
        for (const Particle& p : system->Particles()) {
            const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            const float half = p.size * 0.5f;
            AddQuad(centre, view.right * half, view.up * half, p.color, {0, 0}, {1, 1});
        }
        stats.particles += system->ParticleCount();
        FlushBillboards(s.texture ? *s.texture : *softDisc, s.blend, stats);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::Device::DrawWorldTexts(const RenderRegistry& registry, const ViewState& view,
                                        const EnvironmentSettings& env, RenderStats& stats)
{
    if (registry.worldTexts.Empty()) return;
    if (!font) font = std::make_unique<WorldTextFont>();
    UseBillboardProgram(view, env);
    for (WorldText* text : registry.worldTexts) {
        if (text->Text().empty() || text->Size() <= 0.0f) continue;
        if (!(view.layerMask & Camera::LayerBit(text->Object().Layer()))) continue;
        const Transform& t = text->GetTransform();
        const glm::vec3 anchor = t.Position();
        const glm::vec3 right = (text->Billboard() ? view.right : t.Right()) * text->Size();
        const glm::vec3 up = (text->Billboard() ? view.up : t.Up()) * text->Size();
        glyphs.clear();
        font->Layout(text->Text(), text->Align(), glyphs);
        const float outline = text->OutlineColor().a > 0.0f ? 0.045f : 0.0f;
        static constexpr glm::vec2 kOutlineOffsets[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                                        {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        auto addGlyphs = [&](glm::vec2 offset, glm::vec4 color) {
            for (const GlyphQuad& g : glyphs) {
                const glm::vec2 centre = (g.bottomLeft + g.topRight) * 0.5f + offset;
                const glm::vec2 half = (g.topRight - g.bottomLeft) * 0.5f;
                AddQuad(anchor + right * centre.x + up * centre.y, right * half.x, up * half.y, color, g.uvTopLeft,
                        g.uvBottomRight);
            }
        };
        if (outline > 0.0f)
            for (glm::vec2 o : kOutlineOffsets) addGlyphs(o * outline, text->OutlineColor());
        addGlyphs({0.0f, 0.0f}, text->Color());
        stats.glyphs += static_cast<int>(glyphs.size());
    }
    FlushBillboards(*font->Atlas(), BlendMode::Transparent, stats);
    glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------------------------------------
// The system.

Renderer& Renderer::Install(Scene& scene, Window& window)
{
    std::unique_ptr<GlRenderer::Device> device = GlRenderer::OpenDevice(window);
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
    ImGuiHost* ui = &device_->ui;
    window.SetEventHook([ui](const void* event) { ui->ProcessEvent(event); });
}

GlRenderer::~GlRenderer() { Shutdown(); }

glm::ivec2 GlRenderer::ScreenSize() const { return device_ ? device_->window->Size() : glm::ivec2(0); }

void GlRenderer::DrawScene()
{
    if (!device_) return;
    stats_ = {};
    device_->minimisedFrame = device_->window->IsMinimised();
    if (!device_->minimisedFrame) device_->DrawFrame(GetScene(), quality_, stats_);
    device_->ui.BeginFrame();
}

Image GlRenderer::ReadScreen(PixelRect rect)
{
    Image image(rect.width, rect.height, 3);
    if (!device_ || image.Empty()) return image;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    device_->ui.Finish(!device_->minimisedFrame);
    const glm::ivec2 screen = device_->window->Size();
    const glm::ivec2 drawable = device_->window->DrawableSize();
    const PixelRect visible = rect.ClippedTo(screen.x, screen.y);
    if (visible.Empty()) return image;
    // Window pixels to framebuffer pixels (they differ on high-DPI screens).
    const float sx = screen.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(screen.x) : 1.0f;
    const float sy = screen.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(screen.y) : 1.0f;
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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(fx0, fy0, fw, fh, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    for (int y = visible.y; y < visible.y + visible.height; ++y) {
        const int row = rect.y + rect.height - 1 - y; // image rows run top down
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
    device_->ui.Finish(!device_->minimisedFrame);
    ServeCaptures();
    if (device_->minimisedFrame)
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // nothing to show: do not spin
    else
        device_->window->SwapBuffers();
}

void GlRenderer::Shutdown()
{
    if (!device_) return;
    GpuUploader::Uninstall(this);
    device_->window->SetEventHook({});
    device_.reset();
    GlContextGeneration::End();
}

std::uintptr_t GlRenderer::UploadTexture(const Texture& texture)
{
    if (!device_) return 0;
    return GlTextureObject::For(texture).name;
}

std::uintptr_t GlRenderer::PrepareTarget(const RenderTexture& target)
{
    if (!device_) return 0;
    return GlRenderTarget::For(target).color;
}

} // namespace Engine
