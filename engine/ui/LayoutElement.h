#pragma once
// Overrides what a layout group takes as a child's preferred size, or keeps the child out of the
// layout altogether. A negative preferred size means "not set".
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace Engine::UI {

class LayoutElement final : public Component {
public:
    float PreferredWidth() const { return preferred_.x; }
    float PreferredHeight() const { return preferred_.y; }
    void SetPreferredSize(glm::vec2 size) { preferred_ = size; }
    bool IgnoreLayout() const { return ignore_; }
    void SetIgnoreLayout(bool ignore) { ignore_ = ignore; }

    std::string_view TypeName() const override { return "LayoutElement"; }

private:
    glm::vec2 preferred_{-1.0f};
    bool ignore_ = false;
    UiPartToken partToken_;
};

} // namespace Engine::UI
