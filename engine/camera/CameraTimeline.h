#pragma once
// An authored camera move: clips that say which virtual camera is live from when, each blending
// in from the one before it (the first from whatever was on screen when the timeline took over).
//
// Evaluate() applies the current time at once: it enables the clip's camera, makes it the most
// recently activated one and hands the brain its shot, so evaluating at time 0 shows the first
// frame immediately. While playing, the timeline advances on the scene's scaled clock at each
// frame tick (stage 4) from the frame after Play(), and evaluates. At its end it stops and keeps
// showing its last shot until another timeline takes over or Stop() is called. Stop() halts it
// where it is and lets the brain go back to choosing by priority (gliding on if it was mid-blend).
//
// A clip's camera is live from its start until the next clip starts (or the timeline ends); its
// end only counts towards Duration(). Before the first clip starts the view stays as it was.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/CameraBlendSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class CameraBrain;
class VirtualCamera;

struct CameraClip {
    Handle<VirtualCamera> camera;
    float start = 0.0f;   // seconds into the timeline
    float end = 0.0f;     // seconds; not before start
    float blendIn = 0.0f; // seconds of blend from the previous shot, 0 cuts
};

class CameraTimeline final : public Component {
public:
    // The brain to drive; by default the scene's first CameraBrain.
    void SetBrain(Handle<CameraBrain> brain) { brain_ = brain; }
    CameraBrain* Brain();

    void AddClip(VirtualCamera& camera, float start, float end, float blendIn = 0.0f);
    void SetClips(std::vector<CameraClip> clips); // kept sorted by start
    const std::vector<CameraClip>& Clips() const { return clips_; }
    void ClearClips() { clips_.clear(); }
    // Designer data: [{"camera": "ClothingCamera", "start": 0, "end": 1.5, "blendIn": 1}, ...].
    // Cameras are found by name through `findCamera`; a bad entry is logged and left out.
    // Returns the number of clips loaded.
    std::size_t LoadClips(const nlohmann::json& clips,
                          const std::function<VirtualCamera*(const std::string&)>& findCamera);

    float Duration() const; // the latest clip end
    float Time() const { return time_; }
    void SetTime(float seconds); // clamped to [0, Duration()]
    void Evaluate();
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }

    // Frame tick (stage 4, scaled frame delta): advances while playing.
    void OnUpdate() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "CameraTimeline"; }
    void Describe(nlohmann::json& out) const override;

private:
    void EvaluateAt(bool applyNow);
    int ClipAt(float time) const;
    void SortClips();

    Handle<CameraBrain> brain_;
    std::vector<CameraClip> clips_;
    CameraBlendSource entry_; // what was on screen when the timeline took over
    float time_ = 0.0f;
    bool playing_ = false;
    std::int64_t playFrame_ = -1;
    int activatedClip_ = -1;
};

} // namespace Engine
