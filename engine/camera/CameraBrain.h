#pragma once
// Drives the real camera: on each late tick (stage 6b, scaled time) it brings every enabled
// virtual camera of the scene up to date, picks the live one and writes the resulting view into
// its own object's transform (world position and rotation) and FieldOfView(), which the renderer
// reads.
//
// The live camera is the one a camera timeline is showing (see CameraTimeline); without a timeline
// it is the enabled virtual camera with the highest priority, the most recently enabled (or
// prioritised) one on ties. When that choice changes, the view blends from what was shown to the
// new camera over DefaultBlend() seconds, easing in and out.
#include <string_view>

#include "engine/camera/CameraBlendSource.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class CameraTimeline;
class VirtualCamera;

class CameraBrain final : public Component {
public:
    float DefaultBlend() const { return defaultBlend_; }
    void SetDefaultBlend(float seconds); // 0 cuts

    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const;
    const CameraState& Output() const { return output_; }
    glm::vec3 Position() const { return output_.position; }
    glm::quat Rotation() const { return output_.rotation; }
    float FieldOfView() const { return output_.fieldOfView; }

    // Timelines: shows `to` blended from `from` by `weight` (0..1, already eased) until the same
    // source sets another shot or releases it; the latest source wins. `to` may be null: the view
    // stays on `from`.
    void SetTimelineShot(const CameraTimeline& source, VirtualCamera* to, const CameraBlendSource& from, float weight);
    void ReleaseTimelineShot(const CameraTimeline& source);
    const CameraTimeline* TimelineShotSource() const { return shot_.active ? shot_.source : nullptr; }
    // Where a blend away from the current view should start: the live camera itself while the
    // view is just that camera, else a snapshot of the view.
    CameraBlendSource CurrentView() const;

    // Recomputes the view at once from the cameras' current states (no time passes).
    void ApplyNow();

    // Late tick (stage 6b, scaled frame delta).
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "CameraBrain"; }
    void Describe(nlohmann::json& out) const override;

private:
    struct Shot {
        bool active = false;
        const CameraTimeline* source = nullptr;
        Handle<VirtualCamera> to;
        CameraBlendSource from;
        float weight = 1.0f;
    };
    struct Blend {
        bool active = false;
        CameraBlendSource from;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };

    void UpdateCameras(bool advanceTime);
    VirtualCamera* PickByPriority() const;
    void Compose(float dt);
    void ComposeShot();
    void ComposeByPriority(float dt);
    void WriteOutput();

    float defaultBlend_ = 2.0f;
    Handle<VirtualCamera> live_;
    Shot shot_;
    Blend blend_;
    CameraState output_;
    bool hasOutput_ = false;
    bool outputIsLiveCamera_ = false; // the view is exactly the live camera's state
};

} // namespace Engine
