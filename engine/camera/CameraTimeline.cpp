/*
 * Maps a time on a sorted list of clips to one camera shot and hands it to the brain, which
 * composes the view. The time is set by hand and evaluated, or advanced by the frame tick while
 * playing; both ways end in EvaluateAt(). When the brain was not already showing this timeline, an
 * evaluation first records the current view, as the start for blends that have no previous camera.
 * The brain then keeps the shot until another source sets one or this timeline releases it.
 */
#include "engine/camera/CameraTimeline.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

// A missing key is valid and takes the fallback. `out` may be overwritten even when the result is
// false, so its value must not be used then.
bool Seconds(const nlohmann::json& clip, const char* key, float fallback, float& out)
{
    if (!clip.contains(key)) {
        out = fallback;
        return true;
    }
    const nlohmann::json& v = clip[key];
    if (!v.is_number()) return false;
    out = v.get<float>();
    return std::isfinite(out) && out >= 0.0f;
}

} // namespace

CameraBrain* CameraTimeline::Brain()
{
    if (!brain_) brain_ = Handle<CameraBrain>(GetScene().FindObjectOfType<CameraBrain>());
    return brain_.Get();
}

void CameraTimeline::AddClip(VirtualCamera& camera, float start, float end, float blendIn)
{
    clips_.push_back(CameraClip{Handle<VirtualCamera>(camera), std::max(0.0f, start), std::max(start, end),
                                std::max(0.0f, blendIn)});
    SortClips();
}

void CameraTimeline::SetClips(std::vector<CameraClip> clips)
{
    clips_ = std::move(clips);
    SortClips();
}

void CameraTimeline::SortClips()
{
    // Clips with equal starts keep the order they were added in, and ClipAt() picks the last of
    // them.
    std::stable_sort(clips_.begin(), clips_.end(),
                     [](const CameraClip& a, const CameraClip& b) { return a.start < b.start; });
}

std::size_t CameraTimeline::LoadClips(const nlohmann::json& clips,
                                      const std::function<VirtualCamera*(const std::string&)>& findCamera)
{
    const std::string who = "Camera timeline " + Object().Name();
    // Cleared before the check, so data that is not a list leaves the timeline empty instead of
    // keeping its earlier clips.
    clips_.clear();
    if (!clips.is_array()) {
        Log::Warning(who + ": clips must be a list; it has none");
        return 0;
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& c = clips[i];
        const std::string where = who + ": clip " + std::to_string(i);
        if (!c.is_object() || !c.contains("camera") || !c["camera"].is_string()) {
            Log::Warning(where + " names no camera; left out");
            continue;
        }
        CameraClip clip;
        // The order matters: `end` falls back to the `start` just read, so a clip with only a
        // start of 2 gets end 2 and is accepted.
        if (!Seconds(c, "start", 0.0f, clip.start) || !Seconds(c, "end", clip.start, clip.end) ||
            !Seconds(c, "blendIn", 0.0f, clip.blendIn) || clip.end < clip.start) {
            Log::Warning(where + " has bad times (seconds of at least 0, end not before start); left out");
            continue;
        }
        const std::string name = c["camera"].get<std::string>();
        VirtualCamera* camera = findCamera ? findCamera(name) : nullptr;
        if (!camera) {
            Log::Warning(where + " names the unknown camera \"" + name + "\"; left out");
            continue;
        }
        clip.camera = Handle<VirtualCamera>(camera);
        clips_.push_back(clip);
    }
    SortClips();
    return clips_.size();
}

float CameraTimeline::Duration() const
{
    float duration = 0.0f;
    for (const CameraClip& c : clips_) duration = std::max(duration, c.end);
    return duration;
}

void CameraTimeline::SetTime(float seconds)
{
    // Without clips Duration() is 0, so the time becomes 0 as well. The view does not change until
    // the next evaluation.
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, Duration()) : 0.0f;
}

void CameraTimeline::Evaluate() { EvaluateAt(true); }

void CameraTimeline::Play()
{
    playing_ = true;
    // Play() in frame 100 first advances the time in frame 101, whether or not this frame's tick
    // has already run. The time is not rewound.
    playFrame_ = GetScene().Time().FrameCount();
}

void CameraTimeline::Stop()
{
    playing_ = false;
    activatedClip_ = -1;
    // Uses the handle as it is instead of Brain(), so stopping does not search the scene for a
    // brain.
    if (CameraBrain* brain = brain_.Get()) brain->ReleaseTimelineShot(*this);
}

int CameraTimeline::ClipAt(float time) const
{
    int found = -1;
    // Relies on the sorting: the last match is the latest start. With starts 0, 1.5 and 3, time 2
    // gives index 1; a time before the first start gives -1.
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].start <= time) found = static_cast<int>(i);
    return found;
}

void CameraTimeline::EvaluateAt(bool applyNow)
{
    CameraBrain* brain = Brain();
    if (!brain) {
        Log::Warning("Camera timeline " + Object().Name() + " has no camera brain to drive");
        return;
    }
    // The view has to be taken before SetTimelineShot() below; once this timeline is the source,
    // what is on screen is its own output.
    if (brain->TimelineShotSource() != this) {
        entry_ = brain->CurrentView(); // taking over: blend from what is on screen now
        activatedClip_ = -1;
    }
    const int index = ClipAt(time_);
    VirtualCamera* camera = index >= 0 ? clips_[static_cast<std::size_t>(index)].camera.Get() : nullptr;
    if (camera) {
        if (!camera->Enabled()) camera->SetEnabled(true);
        // Done only when the clip changes, since each call hands out a new stamp.
        if (activatedClip_ != index) camera->Prioritize(); // stays chosen once the timeline lets go
    }
    activatedClip_ = index;

    float weight = 1.0f;
    // Stays in use for the first clip, and for a later one whose previous camera no longer exists.
    CameraBlendSource from = entry_;
    if (index >= 0) {
        const CameraClip& clip = clips_[static_cast<std::size_t>(index)];
        if (index > 0) {
            const Handle<VirtualCamera>& previous = clips_[static_cast<std::size_t>(index) - 1].camera;
            if (const VirtualCamera* p = previous.Get()) {
                from.camera = previous;
                from.snapshot = p->State();
            }
        }
        // At time 1.75, a clip that starts at 1.5 and blends in over 1 second passes 0.25 to the
        // easing. Without a blend the weight stays 1, which cuts.
        if (clip.blendIn > 0.0f) weight = CameraState::EaseInOut((time_ - clip.start) / clip.blendIn);
    }
    brain->SetTimelineShot(*this, camera, from, weight);
    if (applyNow) brain->ApplyNow();
}

void CameraTimeline::OnUpdate()
{
    if (!playing_ || GetScene().Time().FrameCount() == playFrame_) return;
    time_ += GetScene().Time().FrameDelta();
    const float duration = Duration();
    if (time_ >= duration) {
        time_ = duration;
        playing_ = false;
    }
    // The brain's late tick follows in the same frame and composes the shot, so it is not applied
    // here. This also runs on the final tick, so the last shot is set for exactly the end time.
    EvaluateAt(false);
}

void CameraTimeline::OnDisable()
{
    playing_ = false;
    if (CameraBrain* brain = brain_.Get()) brain->ReleaseTimelineShot(*this);
}

void CameraTimeline::Describe(nlohmann::json& out) const
{
    out["time"] = time_;
    out["duration"] = Duration();
    out["playing"] = playing_;
    out["clips"] = clips_.size();
}

} // namespace Engine
