#pragma once
// Routes pointer events to the widgets below it. A widget is hit-testable only through the
// nearest InputRaycaster at or above it, and only while that raycaster is enabled
// (Component::SetEnabled) and active; a widget with no raycaster above it never takes input.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace Engine::UI {

class InputRaycaster final : public Component {
public:
    // The raycaster that governs `object` (nearest at or above it), or nullptr.
    static InputRaycaster* Governing(const SceneObject& object);

    std::string_view TypeName() const override { return "InputRaycaster"; }
    void Describe(nlohmann::json& out) const override;

private:
    UiPartToken partToken_;
};

} // namespace Engine::UI
