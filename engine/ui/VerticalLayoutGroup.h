#pragma once
// Children in a column, top to bottom (see LayoutGroup).
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(false) {}
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
};

} // namespace Engine::UI
