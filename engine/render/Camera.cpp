/*
 * Works out where a camera looks from and turns that into view and projection matrices and screen
 * positions. Pose is the common source: the matrix methods and WorldToScreen ask it anew, so they
 * follow a pose source or brain without being told of changes. Enabled cameras sit in the scene's
 * render registry, which is where Main looks for the game's view. The brain lookup is cached in
 * mutable members, so even const calls may change them.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace Engine {
namespace {

// Counted in frames, so it is one second only at 60 frames per second.
constexpr std::int64_t kBrainSearchInterval = 60;

} // namespace

Camera* Camera::Main(Scene& scene)
{
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Camera* c : RenderRegistry::Of(scene).cameras) {
        if (c->TargetTexture()) continue;
        const bool tagged = c->Object().CompareTag("MainCamera");
        // The tag outranks depth: a tagged camera at depth 5 beats an untagged one at -1. With
        // equal tags the lower depth wins, and on a tie the camera listed first stays.
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->Depth() < best->Depth())) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearPlane, float farPlane)
{
    // Keeps the near plane above zero and the far plane beyond it, as the perspective division
    // needs: (0, 0) becomes 0.001 and 0.002.
    near_ = std::max(nearPlane, 0.001f);
    far_ = std::max(farPlane, near_ + 0.001f);
}

CameraBrain* Camera::FindBrain() const
{
    if (CameraBrain* known = brain_.Get()) return known;
    if (CameraBrain* own = GetComponent<CameraBrain>()) {
        brain_ = own;
        return own;
    }
    // Searching the whole scene is not free: while there is no brain, look again once a second.
    const std::int64_t frame = GetScene().Time().FrameCount();
    // A negative value means no search has been made yet, so the first call always searches. After
    // a failed search at frame 100 the next one comes at frame 160 or later.
    if (brainSearchFrame_ >= 0 && frame - brainSearchFrame_ < kBrainSearchInterval) return nullptr;
    brainSearchFrame_ = frame;
    brain_ = GetScene().FindObjectOfType<CameraBrain>();
    return brain_.Get();
}

CameraPose Camera::Pose() const
{
    CameraPose pose;
    // A source that declines may already have written to pose; both paths below overwrite all
    // three fields.
    if (poseSource_ && poseSource_(pose)) return pose;
    if (followBrain_)
        if (CameraBrain* brain = FindBrain(); brain && brain->IsActiveAndEnabled()) {
            const Transform& t = brain->GetTransform();
            pose.position = t.Position();
            pose.rotation = t.Rotation();
            pose.fieldOfView = brain->FieldOfView();
            return pose;
        }
    pose.position = GetTransform().Position();
    pose.rotation = GetTransform().Rotation();
    pose.fieldOfView = fieldOfView_;
    return pose;
}

glm::mat4 Camera::ViewMatrix(const CameraPose& pose)
{
    const glm::vec3 forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = pose.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // lookAt puts world +x on the left when looking along +z; mirror x so +x is on the right.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    return mirror * glm::lookAt(pose.position, pose.position + forward, up);
}

glm::mat4 Camera::ViewMatrix() const { return ViewMatrix(Pose()); }

glm::mat4 Camera::ProjectionMatrix(float aspect) const
{
    // Clamped again because the angle may come from the brain or a pose source, which bypass
    // SetFieldOfView.
    const float fov = std::clamp(Pose().fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-4f), near_, far_);
}

std::optional<glm::vec3> Camera::WorldToScreen(glm::vec3 world, glm::vec2 screenSize) const
{
    const CameraPose pose = Pose();
    const glm::vec4 view = ViewMatrix(pose) * glm::vec4(world, 1.0f);
    if (view.z >= 0.0f) return std::nullopt; // behind
    // The check above also drops points level with the camera, where clip.w would be 0 in the
    // division below.
    const glm::vec4 clip = ProjectionMatrix(screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f) * view;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Maps -1..1 to pixels: ndc.x 0.5 on a width of 800 gives 600. Points outside the view land
    // outside 0..size and are still returned.
    return glm::vec3((ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, -view.z);
}

void Camera::OnEnable() { RenderRegistry::Of(GetScene()).cameras.Add(*this); }
void Camera::OnDisable() { RenderRegistry::Of(GetScene()).cameras.Remove(*this); }

void Camera::Describe(nlohmann::json& out) const
{
    // The camera's own angle, which can differ from the live one in Pose.
    out["fieldOfView"] = fieldOfView_;
    out["near"] = near_;
    out["far"] = far_;
    out["depth"] = depth_;
    out["hasTarget"] = static_cast<bool>(target_);
}

} // namespace Engine
