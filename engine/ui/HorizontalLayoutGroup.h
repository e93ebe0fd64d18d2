#pragma once
// Children in a row, left to right (see LayoutGroup).
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(true) {}
    std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
};

} // namespace Engine::UI
