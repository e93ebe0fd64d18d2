#pragma once
// Base of the drawn widgets (Image, RawImage, TextLabel): a colour (RGBA, multiplied into what is
// drawn), a tint set by a Button that uses it as its target, and whether it catches pointer rays.
// Drawn alpha = colour alpha x tint alpha x the alphas of the panel groups above.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace Engine::UI {

enum class GraphicKind { Image, RawImage, Text };

class Graphic : public Component {
public:
    GraphicKind Kind() const { return kind_; }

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
    Graphic(GraphicKind kind, bool raycastTarget) : raycastTarget_(raycastTarget), kind_(kind) {}

private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_;
    GraphicKind kind_;
    UiPartToken partToken_;
};

} // namespace Engine::UI
