#pragma once
// Engine side: what a pointer can hit on screen, rebuilt from the canvases' trees before each use
// (stage 3, and the script driver's look-ups). Objects are walked in drawing order, so the last
// pick that contains a point is the top-most. On the way it lists the usable buttons, the
// buttons and fields a key could press (in tree order) and the scroll views.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiParts.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class Button;
class Canvas;
class ScrollView;

class UiPicker {
public:
    // Walks the root canvases, in drawing order.
    void BuildPicks(const std::vector<Canvas*>& sorted);
    // The object whose graphic a ray at this screen point stops at, or nullptr.
    SceneObject* RaycastPicks(glm::vec2 point) const;

    const std::vector<Button*>& Buttons() const { return buttons_; }
    const std::vector<SceneObject*>& Selectables() const { return selectables_; }
    const std::vector<ScrollView*>& ScrollViews() const { return scrollViews_; }
    void Clear();

private:
    struct Pick {
        SceneObject* object;
        glm::vec2 corners[4];
        UiRect clip;
        bool clipped;
    };

    void PickObject(SceneObject& object, const detail::Frame& parent, bool isRoot);
    static bool IsRayTarget(const UiParts& parts, const Button* button, const ScrollView* scroll);

    std::vector<Pick> picks_;
    std::vector<Button*> buttons_;
    std::vector<SceneObject*> selectables_; // buttons and fields, in tree order
    std::vector<ScrollView*> scrollViews_;
};

} // namespace Engine::UI
