/*
 * Holds a label's text and style and answers size questions through TextLayout, which does the
 * measuring. PreferredSize ignores the rectangle, wrapping and auto-shrink, while DrawnFontSize
 * fits the text to the current rectangle anew on each call.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace Engine::UI {

void TextLabel::SetText(std::string text)
{
    if (text != text_) text_ = std::move(text);
}

void TextLabel::SetFontSize(float size) { fontSize_ = std::max(1.0f, size); }

void TextLabel::SetShadow(glm::vec4 color, glm::vec2 offset)
{
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

glm::vec2 TextLabel::PreferredSize() const { return TextLayout::Measure(text_, fontSize_, bold_, 0.0f); }

float TextLabel::DrawnFontSize() const
{
    if (autoShrinkMin_ <= 0.0f || autoShrinkMin_ >= fontSize_) return fontSize_;
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return fontSize_;
    const glm::vec2 box = rect->Size();
    float size = fontSize_;
    while (size > autoShrinkMin_) {
        // With wrapping off, width 0 keeps paragraphs whole, so long lines force shrinking.
        const glm::vec2 need = TextLayout::Measure(text_, size, bold_, wrap_ ? box.x : 0.0f);
        if (need.x <= box.x + 0.5f && need.y <= box.y + 0.5f) break;
        // Steps are 5 percent but at least one unit, so 36 goes to 34.2. The minimum is returned
        // even if the text still overflows.
        size = std::max(autoShrinkMin_, size - std::max(1.0f, size * 0.05f));
    }
    return size;
}

void TextLabel::Describe(nlohmann::json& out) const
{
    const glm::vec4 c = Color();
    out["text"] = text_;
    out["fontSize"] = fontSize_;
    out["color"] = {c.r, c.g, c.b, c.a};
    out["enabled"] = Enabled();
}

} // namespace Engine::UI
