/*
 * Turns the enabled virtual cameras of one scene into a single view and writes it to this object's
 * transform. A pass runs in a fixed order: the cameras are brought up to date, the view is
 * composed from them, then position and rotation are written. Composing uses the timeline shot
 * while one is active and otherwise picks a camera by priority. Both routes leave their result in
 * output_, and outputIsLiveCamera_ records whether that is exactly one camera's state, which
 * decides how the next blend starts.
 */
#include "engine/camera/CameraBrain.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

void CameraBrain::SetDefaultBlend(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("CameraBrain default blend must be a finite number of seconds of at least 0; it stays as it was");
        return;
    }
    defaultBlend_ = seconds;
}

bool CameraBrain::IsBlending() const { return shot_.active ? shot_.weight < 1.0f : blend_.active; }

void CameraBrain::SetTimelineShot(const CameraTimeline& source, VirtualCamera* to, const CameraBlendSource& from,
                                  float weight)
{
    shot_.active = true;
    shot_.source = &source;
    shot_.to = Handle<VirtualCamera>(to);
    shot_.from = from;
    shot_.weight = weight;
    // The shot brings its own start and weight, so a priority blend still under way is dropped
    // here.
    blend_.active = false;
}

void CameraBrain::ReleaseTimelineShot(const CameraTimeline& source)
{
    // A timeline that another source has already replaced must not end the newer shot, so its
    // release does nothing.
    if (!shot_.active || shot_.source != &source) return;
    shot_.active = false;
    shot_.source = nullptr;
    // Let go in the middle of a blend: glide on from what is on screen instead of jumping.
    if (hasOutput_ && !outputIsLiveCamera_ && defaultBlend_ > 0.0f) {
        // The output is no single camera's state here, so this is a fixed snapshot. live_ still
        // names the shot's camera: if priority picks that one the blend runs on to it, otherwise
        // ComposeByPriority starts a new blend from the same view.
        blend_.from = CurrentView();
        blend_.elapsed = 0.0f;
        blend_.duration = defaultBlend_;
        blend_.active = true;
    }
}

CameraBlendSource CameraBrain::CurrentView() const
{
    CameraBlendSource view;
    view.snapshot = output_;
    if (outputIsLiveCamera_) view.camera = live_;
    return view;
}

void CameraBrain::ApplyNow()
{
    // No time passes: the cameras take a zero step and a running blend keeps its elapsed time.
    UpdateCameras(false);
    Compose(0.0f);
    WriteOutput();
}

void CameraBrain::OnLateUpdate()
{
    UpdateCameras(true);
    Compose(GetScene().Time().FrameDelta());
    WriteOutput();
}

void CameraBrain::UpdateCameras(bool advanceTime)
{
    const Scene& scene = GetScene();
    for (VirtualCamera* camera : VirtualCamera::EnabledCameras()) {
        if (&camera->GetScene() != &scene || !camera->IsActiveAndEnabled()) continue;
        if (advanceTime)
            camera->UpdateState();
        else
            camera->RefreshState();
    }
}

VirtualCamera* CameraBrain::PickByPriority() const
{
    VirtualCamera* best = nullptr;
    const Scene& scene = GetScene();
    for (VirtualCamera* camera : VirtualCamera::EnabledCameras()) {
        if (&camera->GetScene() != &scene || !camera->IsActiveAndEnabled()) continue;
        // With priorities 10, 10 and 5 and stamps 3, 7 and 9 the second camera wins, as stamps
        // only count between equal priorities.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationStamp() > best->ActivationStamp()))
            best = camera;
    }
    return best;
}

void CameraBrain::Compose(float dt)
{
    if (shot_.active)
        ComposeShot();
    else
        ComposeByPriority(dt);
}

void CameraBrain::ComposeShot()
{
    live_ = shot_.to;
    const CameraState from = shot_.from.State();
    const VirtualCamera* to = shot_.to.Get();
    // Without a target camera both ends are the start view, so the view holds there.
    const CameraState target = to ? to->State() : from;
    output_ = shot_.weight >= 1.0f ? target : CameraState::Blend(from, target, shot_.weight);
    outputIsLiveCamera_ = to && shot_.weight >= 1.0f;
    hasOutput_ = true;
}

void CameraBrain::ComposeByPriority(float dt)
{
    VirtualCamera* chosen = PickByPriority();
    if (!chosen) {
        outputIsLiveCamera_ = false; // nothing to show: the view stays where it was
        // Forgetting the live camera makes the next one found count as a change, so the view can
        // blend to it from where it was held.
        live_.Reset();
        return;
    }
    if (chosen != live_.Get()) {
        // The very first view has nothing to blend from and cuts. The positive duration also keeps
        // the division below valid.
        if (hasOutput_ && defaultBlend_ > 0.0f) {
            blend_.from = CurrentView();
            blend_.elapsed = 0.0f;
            blend_.duration = defaultBlend_;
            blend_.active = true;
        } else {
            blend_.active = false;
        }
        live_ = Handle<VirtualCamera>(chosen);
    }
    if (blend_.active) {
        blend_.elapsed += dt;
        if (blend_.elapsed >= blend_.duration) blend_.active = false;
    }
    if (blend_.active) {
        output_ = CameraState::Blend(blend_.from.State(), chosen->State(),
                                     CameraState::EaseInOut(blend_.elapsed / blend_.duration));
        outputIsLiveCamera_ = false;
    } else {
        output_ = chosen->State();
        outputIsLiveCamera_ = true;
    }
    hasOutput_ = true;
}

void CameraBrain::WriteOutput()
{
    if (!hasOutput_) return;
    Transform& t = GetTransform();
    t.SetPosition(output_.position);
    t.SetRotation(output_.rotation);
}

void CameraBrain::Describe(nlohmann::json& out) const
{
    const VirtualCamera* live = live_.Get();
    out["live"] = live ? live->Object().Name() : "";
    out["blending"] = IsBlending();
    out["fieldOfView"] = output_.fieldOfView;
    out["position"] = {output_.position.x, output_.position.y, output_.position.z};
}

} // namespace Engine
