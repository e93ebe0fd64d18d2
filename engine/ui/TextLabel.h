#pragma once
// A UTF-8 text drawn inside its rectangle: font size in canvas units, alignment, word wrapping
// (otherwise one line per '\n' that may overflow sideways), regular or bold face, an optional drop
// shadow. Does not catch pointer rays by default (a button's label lets clicks reach the button).
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class TextLabel final : public Graphic {
public:
    TextLabel() : Graphic(GraphicKind::Text, false) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    // Shrinks the font (down to minSize) until the text fits the rectangle; 0 turns it off.
    float AutoShrinkMinSize() const { return autoShrinkMin_; }
    void SetAutoShrink(float minSize) { autoShrinkMin_ = minSize; }
    bool HasShadow() const { return shadow_; }
    glm::vec4 ShadowColor() const { return shadowColor_; }
    glm::vec2 ShadowOffset() const { return shadowOffset_; }
    void SetShadow(glm::vec4 color, glm::vec2 offset = {2.0f, -2.0f});
    void ClearShadow() { shadow_ = false; }
    // A rim of `width` canvas units all round the glyphs (drawn under the shadow and the text), so
    // the words read on any background.
    bool HasOutline() const { return outlineWidth_ > 0.0f; }
    glm::vec4 OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(glm::vec4 color, float width)
    {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    // The size the text needs on one line per paragraph (canvas units); used by layouts.
    glm::vec2 PreferredSize() const;
    // The font size actually drawn (after auto-shrink) for the current rectangle.
    float DrawnFontSize() const;

    std::string_view TypeName() const override { return "TextLabel"; }
    void Describe(nlohmann::json& out) const override;

private:
    std::string text_;
    float fontSize_ = 36.0f;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool wrap_ = true;
    bool bold_ = false;
    float autoShrinkMin_ = 0.0f;
    bool shadow_ = false;
    glm::vec4 shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset_{2.0f, -2.0f};
    glm::vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth_ = 0.0f;
};

} // namespace Engine::UI
