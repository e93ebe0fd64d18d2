/*
 * Flattens the canvas trees into a list of pickable quads in drawing order, which RaycastPicks
 * then searches from the end so that the topmost hit wins. The same walk gathers the buttons,
 * selectable objects and scroll views. Answers reflect the trees as they were at the last
 * BuildPicks, and the lists hold plain pointers, so they must be rebuilt or cleared before those
 * objects are freed.
 */
#include "engine/ui/UiPicker.h"

#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputRaycaster.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Engine::UI {

using namespace detail;

namespace {

// Positive when p lies left of the line from a to b (y up), negative on the right, zero on it.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Inside means no two edges disagree about the side. Either winding passes, so mirrored rectangles
// work, and points on an edge count as hits.
bool InQuad(const glm::vec2 (&q)[4], glm::vec2 p)
{
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        anyPositive |= c > 0.0f;
        anyNegative |= c < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

} // namespace

void UiPicker::BuildPicks(const std::vector<Canvas*>& sorted)
{
    picks_.clear();
    buttons_.clear();
    selectables_.clear();
    scrollViews_.clear();
    for (Canvas* c : sorted) {
        Frame root;
        root.matrix = CanvasMatrix(*c);
        PickObject(c->Object(), root, true);
    }
}

void UiPicker::PickObject(SceneObject& object, const Frame& parent, bool isRoot)
{
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Frame f = parent;
    if (!isRoot) f.matrix = parent.matrix * LocalMatrix(object);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const UiParts parts = rect ? rect->Parts() : UiParts::Find(object);
    // The nearest raycaster decides: one lower down can switch picking back on. Groups differ,
    // since once one stops input no descendant can restore it.
    if (InputRaycaster* r = parts.raycaster; r && !r->IsDestroyed()) f.raycasterOn = r->Enabled();
    for (std::uint8_t i = 0; i < parts.groupCount; ++i)
        if (PanelGroup* g = Usable(parts.groups[i])) f.blocks = f.blocks && g->BlocksInput();

    Button* button = Usable(parts.button);
    ScrollView* scroll = Usable(parts.scroll);
    if (button) buttons_.push_back(button);
    // Gathered before the ray checks, so objects with blocked input are listed too.
    if (button || Usable(parts.field)) selectables_.push_back(&object);
    if (scroll) scrollViews_.push_back(scroll);

    f.rect = rect ? rect->RectIn(parent.rect) : UiRect{};
    if (rect && f.raycasterOn && f.blocks && IsRayTarget(parts, button, scroll)) {
        // Copies the inherited clip before ClipTo narrows it below, so a scroll view is not
        // clipped by itself.
        Pick pick{&object, {}, f.clip, f.clipped};
        const UiRect& r = f.rect;
        // Corners must follow the perimeter, as InQuad treats neighbours as edges.
        const glm::vec2 local[4] = {{r.min.x, r.min.y}, {r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}};
        for (int i = 0; i < 4; ++i) pick.corners[i] = glm::vec2(f.matrix * glm::vec4(local[i], 0.0f, 1.0f));
        picks_.push_back(pick);
    }
    if (scroll && scroll->ClipContent() && rect) ClipTo(f);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) PickObject(object.Child(i), f, false);
}

bool UiPicker::IsRayTarget(const UiParts& parts, const Button* button, const ScrollView* scroll)
{
    if (button || scroll || Usable(parts.field)) return true;
    for (std::uint8_t i = 0; i < parts.graphicCount; ++i)
        if (const Graphic* g = Usable(parts.graphics[i]); g && g->RaycastTarget()) return true;
    return false;
}

SceneObject* UiPicker::RaycastPicks(glm::vec2 point) const
{
    for (std::size_t i = picks_.size(); i-- > 0;) {
        const Pick& p = picks_[i];
        // Parts scrolled out of view cannot be hit, and the search goes on to what lies beneath.
        if (p.clipped && !p.clip.Contains(point)) continue;
        if (InQuad(p.corners, point)) return p.object;
    }
    return nullptr;
}

void UiPicker::Clear()
{
    picks_.clear();
    buttons_.clear();
    selectables_.clear();
    scrollViews_.clear();
}

} // namespace Engine::UI
