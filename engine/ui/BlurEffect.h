#pragma once
// Blurs what is drawn on its object and below it (an image, a button, a panel): 0 is sharp, 1 the
// strongest blur (maxRadius canvas units). Locked items show their picture blurred.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace Engine::UI {

class BlurEffect final : public Component {
public:
    float Factor() const { return factor_; }
    void SetFactor(float factor); // clamped to [0, 1]
    float MaxRadius() const { return maxRadius_; }
    void SetMaxRadius(float radius) { maxRadius_ = radius < 0.0f ? 0.0f : radius; }
    // Radius in canvas units for the current factor.
    float Radius() const { return factor_ * maxRadius_; }

    std::string_view TypeName() const override { return "BlurEffect"; }
    void Describe(nlohmann::json& out) const override;

private:
    float factor_ = 0.5f;
    float maxRadius_ = 14.0f;
    UiPartToken partToken_;
};

} // namespace Engine::UI
