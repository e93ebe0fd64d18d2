/*
 * Turns a screen size into a canvas scale by blending the width and height ratios in log space.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine::UI {

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) { reference_ = resolution; }

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const
{
    // Keeps the divisions and logarithms below defined; a size of zero or less gives scale 1.
    if (reference_.x <= 0.0f || reference_.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f) return 1.0f;
    const float logWidth = std::log(screenWidth / reference_.x);
    const float logHeight = std::log(screenHeight / reference_.y);
    // With width ratio 2, height ratio 1 and match 0.5 this is exp(0.5 * ln 2), about 1.41.
    return std::exp(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::Describe(nlohmann::json& out) const
{
    out["referenceResolution"] = {reference_.x, reference_.y};
    out["match"] = match_;
}

} // namespace Engine::UI
