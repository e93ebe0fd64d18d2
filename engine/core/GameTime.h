#pragma once
// Scaled game time of one scene. Advanced once per frame by Scene::Tick (stage 1).
// Inside a fixed step Delta() is the fixed step (0.02 s), like every physics tick expects.
#include <cstdint>

namespace Engine {

class GameTime {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaximumDelta = 1.0f / 3.0f;

    double Time() const { return time_; } // scaled seconds since the scene started
    float Delta() const { return inFixedStep_ ? kFixedDelta : delta_; }
    float FrameDelta() const { return delta_; } // scaled delta of this frame
    float UnscaledDelta() const { return unscaledDelta_; }
    double UnscaledTime() const { return unscaledTime_; }
    float FixedDelta() const { return kFixedDelta; }
    double FixedTime() const { return fixedTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // Engine side.
    void BeginFrame(float unscaledDelta);
    bool TakeFixedStep(); // true while the accumulator holds another fixed step
    void EndFixedSteps() { inFixedStep_ = false; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double accumulator_ = 0.0;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace Engine
