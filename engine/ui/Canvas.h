#pragma once
// The root of a UI tree, drawn over the 3D scene and covering the whole screen. Its object gets a
// RectTransform the size of the screen in canvas units, centred on the screen, scaled by the
// CanvasScaler on the same object. Canvases are drawn by ascending sort order (hierarchy order
// among equals); a Canvas below another Canvas only changes the sort order of its subtree.
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace Engine::UI {

class Canvas final : public Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Whether this canvas has no Canvas above it.
    bool IsRoot() const;
    // Screen pixels per canvas unit (1 without a scaler).
    float ScaleFactor() const;
    // The canvas size in canvas units (screen size / scale).
    glm::vec2 Size() const;
    glm::vec2 ScreenSize() const;

    void OnCreate() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "Canvas"; }
    void Describe(nlohmann::json& out) const override;

private:
    int sortOrder_ = 0;
    UiPartToken partToken_;
};

} // namespace Engine::UI
