#pragma once
// A camera component. The view looks along the object's +z with +y up and +x to the right of the
// screen. Each frame the renderer draws every enabled camera: those with a target texture into it
// first, then the screen cameras in order of Depth(). The live pose comes, in this order, from the
// pose source when one is set and answers; from the scene's CameraBrain (its object's transform and
// its field of view) while FollowsBrain() is on, as it is by default; else from the object's own
// transform and the camera's field of view.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/CameraPose.h"
#include "engine/render/RenderList.h"

namespace Engine {

class CameraBrain;
class RenderTexture;
class Scene;

enum class CameraClear {
    Sky,        // the environment's gradient sky
    SolidColor, // ClearColor()
    DepthOnly   // keep what earlier cameras drew
};

class Camera : public Component {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    using PoseSource = std::function<bool(CameraPose& pose)>;

    // The camera the game's view comes from: among the enabled screen cameras (no target texture)
    // the one tagged "MainCamera" with the lowest Depth(), else the one with the lowest Depth();
    // nullptr if there is none.
    static Camera* Main(Scene& scene);

    float FieldOfView() const { return fieldOfView_; } // vertical, degrees
    void SetFieldOfView(float degrees);
    float NearPlane() const { return near_; }
    float FarPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    glm::vec4 ClearColor() const { return clearColor_; }
    void SetClearColor(glm::vec4 color) { clearColor_ = color; }
    CameraClear ClearMode() const { return clear_; }
    void SetClearMode(CameraClear mode) { clear_ = mode; }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    // Bit i set: objects on layer i are drawn.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    static std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }
    // An off-screen camera that holds its picture is skipped by the renderer: its target keeps
    // the last picture drawn into it (for pictures that need not be redrawn every frame).
    bool HoldsPicture() const { return holdsPicture_; }
    void SetHoldsPicture(bool hold) { holdsPicture_ = hold; }

    void SetPoseSource(PoseSource source) { poseSource_ = std::move(source); }
    bool HasPoseSource() const { return static_cast<bool>(poseSource_); }
    bool FollowsBrain() const { return followBrain_; }
    void SetFollowsBrain(bool follow) { followBrain_ = follow; }
    CameraPose Pose() const;

    // Matrices for a target of the given aspect (width / height).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    static glm::mat4 ViewMatrix(const CameraPose& pose);
    // Screen position in pixels (origin bottom left) and depth along the view; nullopt behind the
    // camera.
    std::optional<glm::vec3> WorldToScreen(glm::vec3 world, glm::vec2 screenSize) const;

    RenderListNode& ListNode() { return node_; }
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "Camera"; }
    void Describe(nlohmann::json& out) const override;

private:
    CameraBrain* FindBrain() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    glm::vec4 clearColor_{0.45f, 0.68f, 0.92f, 1.0f};
    CameraClear clear_ = CameraClear::Sky;
    int depth_ = 0;
    std::uint32_t cullingMask_ = kAllLayers;
    std::shared_ptr<RenderTexture> target_;
    PoseSource poseSource_;
    bool followBrain_ = true;
    bool holdsPicture_ = false;
    mutable Handle<CameraBrain> brain_;
    mutable std::int64_t brainSearchFrame_ = -1;
    RenderListNode node_;
};

} // namespace Engine
