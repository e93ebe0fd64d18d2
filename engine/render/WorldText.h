#pragma once
// Text drawn in the 3D scene at its object's position (the distance and reward markers over the
// field). Billboards face the camera; otherwise the text lies in the object's xy plane facing its
// -z. Size is the height of a line in world units. Depth-tested, so the field can hide it.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderList.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };

class WorldText : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string text, float size = 1.0f, glm::vec4 color = glm::vec4(1.0f));

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float Size() const { return size_; }
    void SetSize(float size) { size_ = size > 0.0f ? size : 0.0f; }
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    // Drawn one pixel-ish offset behind the text; alpha 0 turns it off.
    glm::vec4 OutlineColor() const { return outline_; }
    void SetOutlineColor(glm::vec4 color) { outline_ = color; }
    bool Billboard() const { return billboard_; }
    void SetBillboard(bool billboard) { billboard_ = billboard; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }

    RenderListNode& ListNode() { return node_; }
    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "WorldText"; }
    void Describe(nlohmann::json& out) const override;

private:
    std::string text_;
    float size_ = 1.0f;
    glm::vec4 color_{1.0f};
    glm::vec4 outline_{0.0f, 0.0f, 0.0f, 0.6f};
    bool billboard_ = true;
    TextAlign align_ = TextAlign::Center;
    RenderListNode node_;
};

} // namespace Engine
