#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine::UI {
namespace {

LayoutGroup* ActiveGroup(const SceneObject& object)
{
    LayoutGroup* g = object.GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

bool TakesPart(const SceneObject& child)
{
    if (!child.ActiveSelf() || child.IsDestroyed()) return false;
    if (!child.GetComponent<RectTransform>()) return false;
    const LayoutElement* element = child.GetComponent<LayoutElement>();
    return !(element && element->Enabled() && element->IgnoreLayout());
}

// Axis 0 = x, 1 = y.
float PreferredAlong(const RectTransform& rect, int axis) { return LayoutRebuilder::PreferredSize(rect)[axis]; }

struct Content {
    float main = 0.0f;  // sum along the group's axis, spacing included
    float cross = 0.0f; // the largest child across it
    int count = 0;
};

Content MeasureContent(const SceneObject& object, const LayoutGroup& group)
{
    const int mainAxis = group.IsHorizontal() ? 0 : 1;
    Content c;
    object.ForEachChild([&](SceneObject& child) {
        if (!TakesPart(child)) return;
        const RectTransform& rect = *child.GetComponent<RectTransform>();
        const bool controlMain = mainAxis == 0 ? group.ControlChildWidth() : group.ControlChildHeight();
        const bool controlCross = mainAxis == 0 ? group.ControlChildHeight() : group.ControlChildWidth();
        const glm::vec2 current = rect.Size();
        c.main += controlMain ? PreferredAlong(rect, mainAxis) : current[mainAxis];
        c.cross = std::max(c.cross, controlCross ? PreferredAlong(rect, 1 - mainAxis) : current[1 - mainAxis]);
        ++c.count;
    });
    if (c.count > 1) c.main += group.Spacing() * static_cast<float>(c.count - 1);
    return c;
}

// Bottom-up: groups that fit their content take their size from their (already fitted) children.
void FitSizes(SceneObject& object)
{
    object.ForEachChild([](SceneObject& child) {
        if (child.ActiveSelf() && !child.IsDestroyed()) FitSizes(child);
    });
    LayoutGroup* group = ActiveGroup(object);
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!group || !rect || !(group->FitContentWidth() || group->FitContentHeight())) return;
    const Content content = MeasureContent(object, *group);
    const Padding& pad = group->GetPadding();
    const glm::vec2 padding(pad.left + pad.right, pad.top + pad.bottom);
    glm::vec2 size = rect->Size();
    const glm::vec2 needed = group->IsHorizontal() ? glm::vec2(content.main, content.cross) : glm::vec2(content.cross, content.main);
    if (group->FitContentWidth()) size.x = needed.x + padding.x;
    if (group->FitContentHeight()) size.y = needed.y + padding.y;
    if (size != rect->Size()) rect->SetSize(size);
}

void SetChildRect(RectTransform& child, glm::vec2 size, glm::vec2 lowerLeft)
{
    // Fixed anchors at the parent's upper left, so the child's size is exactly `size`.
    if (child.AnchorMin() != glm::vec2(0.0f, 1.0f) || child.AnchorMax() != glm::vec2(0.0f, 1.0f))
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    if (child.SizeDelta() != size) child.SetSizeDelta(size);
    const glm::vec2 pivotPoint = lowerLeft + size * child.Pivot();
    const glm::vec3 current = child.LocalPosition();
    if (glm::vec2(current) != pivotPoint) child.SetLocalPosition(glm::vec3(pivotPoint, current.z));
}

void ArrangeChildren(SceneObject& object, const LayoutGroup& group, const RectTransform& rect)
{
    const bool horizontal = group.IsHorizontal();
    const int mainAxis = horizontal ? 0 : 1;
    const Padding& pad = group.GetPadding();
    const UiRect r = rect.Rect();
    const glm::vec2 innerMin(r.min.x + pad.left, r.min.y + pad.bottom);
    const glm::vec2 innerMax(r.max.x - pad.right, r.max.y - pad.top);
    const glm::vec2 inner = glm::max(innerMax - innerMin, glm::vec2(0.0f));
    const bool controlMain = horizontal ? group.ControlChildWidth() : group.ControlChildHeight();
    const bool controlCross = horizontal ? group.ControlChildHeight() : group.ControlChildWidth();
    const bool expandMain = horizontal ? group.ForceExpandWidth() : group.ForceExpandHeight();
    const bool expandCross = horizontal ? group.ForceExpandHeight() : group.ForceExpandWidth();

    const Content content = MeasureContent(object, group);
    if (content.count == 0) return;
    const float extra = controlMain && expandMain ? std::max(0.0f, inner[mainAxis] - content.main) / static_cast<float>(content.count) : 0.0f;
    const float used = content.main + extra * static_cast<float>(content.count);
    const glm::vec2 align = AlignmentFactors(group.ChildAlignment()); // x: 0 left; y: 1 upper

    // Main-axis cursor: from the left edge for rows, from the top edge for columns.
    float cursor = horizontal ? innerMin.x + (inner.x - used) * align.x : innerMax.y - (inner.y - used) * (1.0f - align.y);
    object.ForEachChild([&](SceneObject& child) {
        if (!TakesPart(child)) return;
        RectTransform& childRect = *child.GetComponent<RectTransform>();
        const glm::vec2 current = childRect.Size();
        glm::vec2 size;
        size[mainAxis] = (controlMain ? PreferredAlong(childRect, mainAxis) : current[mainAxis]) + extra;
        size[1 - mainAxis] = controlCross ? (expandCross ? inner[1 - mainAxis] : PreferredAlong(childRect, 1 - mainAxis))
                                          : current[1 - mainAxis];
        glm::vec2 lowerLeft;
        if (horizontal) {
            lowerLeft.x = cursor;
            lowerLeft.y = innerMin.y + (inner.y - size.y) * align.y;
            cursor += size.x + group.Spacing();
        } else {
            lowerLeft.y = cursor - size.y;
            lowerLeft.x = innerMin.x + (inner.x - size.x) * align.x;
            cursor -= size.y + group.Spacing();
        }
        SetChildRect(childRect, size, lowerLeft);
    });
}

// Top-down: place this object's rectangle, then its children, then recurse.
void Arrange(SceneObject& object)
{
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) rect->SyncTransform();
    if (LayoutGroup* group = ActiveGroup(object); group && rect) ArrangeChildren(object, *group, *rect);
    object.ForEachChild([](SceneObject& child) {
        if (child.ActiveSelf() && !child.IsDestroyed()) Arrange(child);
    });
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    FitSizes(rect.Object());
    Arrange(rect.Object());
}

glm::vec2 LayoutRebuilder::PreferredSize(const RectTransform& rect)
{
    const SceneObject& object = rect.Object();
    glm::vec2 size = rect.Size();
    if (const TextLabel* label = object.GetComponent<TextLabel>(); label && label->Enabled() && !ActiveGroup(object))
        size = label->PreferredSize();
    if (const LayoutElement* element = object.GetComponent<LayoutElement>(); element && element->Enabled()) {
        if (element->PreferredWidth() >= 0.0f) size.x = element->PreferredWidth();
        if (element->PreferredHeight() >= 0.0f) size.y = element->PreferredHeight();
    }
    return size;
}

} // namespace Engine::UI
