#pragma once
// Easing curves of tweens: map the normalised time t in [0, 1] to the eased progress.
// Every curve starts at 0 and ends at 1; the Back and Elastic curves overshoot in between.
// The default of every tween is OutQuad (fast start, gentle stop): kDefaultEase.

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    InBounce,
    OutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at t (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

} // namespace Engine
