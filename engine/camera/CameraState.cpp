/*
 * Mixes two camera views and shapes blend weights, clamping the weight first so a late clock
 * cannot overshoot either view.
 */
#include "engine/camera/CameraState.h"

#include <algorithm>

namespace Engine {

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float weight)
{
    const float w = std::clamp(weight, 0.0f, 1.0f);
    CameraState out;
    out.position = from.position + (to.position - from.position) * w;
    out.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, w));
    out.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * w;
    return out;
}

float CameraState::EaseInOut(float weight)
{
    const float w = std::clamp(weight, 0.0f, 1.0f);
    // Slope is zero at both ends; a weight of 0.25 gives 0.0625 * 2.5 = 0.156.
    return w * w * (3.0f - 2.0f * w);
}

} // namespace Engine
