/*
 * Clamps the blur factor as it is stored, so Radius() stays between 0 and maxRadius_.
 */
#include "engine/ui/BlurEffect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Engine::UI {

void BlurEffect::SetFactor(float factor) { factor_ = std::clamp(factor, 0.0f, 1.0f); }

void BlurEffect::Describe(nlohmann::json& out) const { out["factor"] = factor_; }

} // namespace Engine::UI
