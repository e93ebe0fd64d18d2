/*
 * Renders the scene's depth from the sun's direction into a texture that later passes can compare
 * against. Build compiles the depth program and has to succeed before PrepareShadows runs.
 * PrepareShadows then sizes the map, fits an orthographic box ahead of the camera, culls casters
 * against it and draws those that pass the receiver test. The world size of one texel links these
 * steps: it sets the snapping of the box, the smallest caster kept and the margin of the receiver
 * test.
 */
#include "engine/render/GlShadowPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlViewState.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"

namespace Engine {
namespace {

// Casters this far behind the shadow box (towards the sun) still throw shadows into it.
constexpr float kShadowCasterReach = 100.0f;

} // namespace

GlShadowPass::~GlShadowPass()
{
    // GL names can only be deleted while their context exists, so the deletes are skipped once it
    // is gone.
    if (!GlContextGeneration::Alive(GlContextGeneration::Current())) return;
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
}

bool GlShadowPass::Build()
{
    using namespace GlShaderSources;
    if (!depth.Build("depth", kDepthVertex, kDepthFragment)) return false;
    depthModel = depth.Uniform("uModel");
    depthLightViewProjection = depth.Uniform("uLightViewProjection");
    return true;
}

void GlShadowPass::EnsureShadowMap(int size)
{
    // The lower bound also covers an empty viewport: a request of 0 becomes 256, so the texel size
    // is never divided by zero.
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
    // With comparison on, a shadow sampler returns the result of the depth test instead of the
    // stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, so both colour buffers are switched off; drawing to a missing
    // one would make the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("The shadow map is not usable");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Tests each part's box where the mesh has parts, as these fit tighter than the whole, and stops
// at the first hit. Without receivers it returns false, so the map stays cleared.
bool GlShadowPass::ReachesAReceiver(const DrawItem& caster) const
{
    const glm::mat4& world = caster.renderer->CachedWorldMatrix();
    const Aabb whole = caster.mesh->Bounds().Transformed(world);
    for (const Aabb& receiver : receivers_) {
        if (caster.mesh->Parts().empty()) {
            if (reach_.Reaches(whole, receiver)) return true;
            continue;
        }
        for (const Aabb& part : caster.mesh->Parts())
            if (reach_.Reaches(part.Transformed(world), receiver)) return true;
    }
    return false;
}

bool GlShadowPass::PrepareShadows(RenderRegistry& registry, const Light& sun, const RenderQuality& quality,
                                  ViewState& view, std::initializer_list<const std::vector<DrawItem>*> inView,
                                  std::uint64_t frame, RenderStats& stats)
{
    // Sized to the view: about three shadow texels for every four pixels along the longer side
    // (in steps of 128), never more than the quality allows.
    const int longer = std::max(view.viewport.x, view.viewport.y);
    // A 1280 by 720 view gives 960, rounded up to 1024.
    EnsureShadowMap(std::min(quality.shadowMapSize, (longer * 3 / 4 + 127) / 128 * 128));
    // Half the shadow distance: at 40 the radius is 20 and the centre lies 20 ahead, so the box
    // spans 0 to 40 along the view.
    const float radius = std::max(quality.shadowDistance, 1.0f) * 0.5f;
    const glm::vec3 forward = view.pose.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 centre = view.pose.position + forward * radius;
    const glm::vec3 direction = sun.Direction();
    // A nearly vertical sun would be parallel to the usual up vector and leave lookAt without a
    // sideways axis.
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Rotation only, so the box can be moved in whole texels and shadow edges do not crawl.
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), direction, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(shadowSize);
    texelSize = texel;
    // With radius 20 and 1024 texels a texel is 0.0390625, so 10.03 snaps down to 10.0.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const float reach = radius + kShadowCasterReach;
    // Light space looks down negative z, hence the negated c.z.
    const glm::mat4 lightProjection =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - reach, -c.z + radius);
    view.lightViewProjection = lightProjection * lightView;

    SceneCuller::View cull;
    cull.viewProjection = view.lightViewProjection;
    cull.eye = centre;
    cull.detailEye = view.pose.position;
    cull.layerMask = view.layerMask;
    cull.frame = frame;
    cull.castersOnly = true;
    cull.minCasterDiameter = texel;
    shadowCuller.Cull(registry, cull);
    stats.shadowCasters += static_cast<int>(shadowCuller.Opaque().size());
    receivers_.clear();
    for (const std::vector<DrawItem>* items : inView)
        for (const DrawItem& item : *items)
            if (item.renderer->ReceiveShadows())
                receivers_.push_back(item.mesh->Bounds().Transformed(item.renderer->CachedWorldMatrix()));
    // Must follow the update of texelSize, which ReachMargin reads, and precede ReachesAReceiver.
    reach_.Begin(sun.Direction(), view.viewProjection, view.viewport, ReachMargin());

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    // glClear obeys the depth mask, so writing is enabled first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away from the sun, more on steep slopes, so that lit surfaces do not
    // shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    depth.Use();
    GlProgram::Set(depthLightViewProjection, view.lightViewProjection);
    for (const DrawItem& item : shadowCuller.Opaque()) {
        if (!ReachesAReceiver(item)) continue;
        ++stats.shadowCastersDrawn;
        const GlMeshBuffers& buffers = GlMeshBuffers::For(*item.mesh);
        GlProgram::Set(depthModel, item.renderer->CachedWorldMatrix());
        glBindVertexArray(buffers.vao);
        glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    // Left on, the offset would shift the depth of later filled draws too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

} // namespace Engine
