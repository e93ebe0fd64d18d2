#pragma once
// Scales a canvas with the screen: against a reference resolution, blending between following the
// screen width (match 0) and the height (match 1) on a logarithmic scale:
//     scale = exp(lerp(log(w / refW), log(h / refH), match))
// Put it on the Canvas object. Without a scaler a canvas has scale 1 (canvas units = pixels).
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace Engine::UI {

class CanvasScaler final : public Component {
public:
    glm::vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 resolution);
    // 0 = width, 1 = height; clamped to [0, 1].
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFor(float screenWidth, float screenHeight) const;

    std::string_view TypeName() const override { return "CanvasScaler"; }
    void Describe(nlohmann::json& out) const override;

private:
    glm::vec2 reference_{1080.0f, 1920.0f};
    float match_ = 0.0f;
};

} // namespace Engine::UI
