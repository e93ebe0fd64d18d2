#pragma once
// Base of the drawn widgets (Image, RawImage, TextLabel): a colour (RGBA, multiplied into what is
// drawn), a tint set by a Button that uses it as its target, and whether it catches pointer rays.
// Drawn alpha = colour alpha x tint alpha x the alphas of the panel groups above.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace Engine::UI {

class Graphic : public Component {
public:
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Whether a pointer ray over this graphic stops at it (and reaches the button, field or
    // scroll view at or above it).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // Engine side: the button state colour multiplied in when drawing.
    glm::vec4 Tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }

    void OnCreate() override;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_;
};

} // namespace Engine::UI
