/*
 * Lays out a subtree of rectangles in two passes. FitSizes goes from the leaves up and resizes
 * groups that fit their content; Arrange then goes from the top down and places each group's
 * children inside its settled rectangle. Both passes measure through MeasureContent and
 * PreferredSizeIn, so a group is fitted and arranged by the same sizes. The parent's rectangle is
 * handed down the recursion, and the order of the passes matters because placement reads the
 * fitted sizes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine::UI {
namespace {

LayoutGroup* ActiveGroup(const RectTransform& rect)
{
    // A disabled or destroyed group counts as none: its children keep their own placement but are
    // still visited by both passes.
    LayoutGroup* g = rect.Parts().group;
    return g && g->Enabled() && !g->IsDestroyed() ? g : nullptr;
}

bool TakesPart(const SceneObject& child)
{
    if (!child.ActiveSelf() || child.IsDestroyed()) return false;
    const RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) return false;
    const LayoutElement* element = rect->Parts().element;
    // The ignore flag counts only while its LayoutElement is enabled, so disabling the element
    // brings the child back into the layout.
    return !(element && element->Enabled() && !element->IsDestroyed() && element->IgnoreLayout());
}

glm::vec2 PreferredSizeIn(const RectTransform& rect, const UiRect& parentRect);

// Axis 0 = x, 1 = y.
float PreferredAlong(const RectTransform& rect, const UiRect& parentRect, int axis)
{
    return PreferredSizeIn(rect, parentRect)[axis];
}

struct Content {
    float main = 0.0f;  // sum along the group's axis, spacing included
    float cross = 0.0f; // the largest child across it
    int count = 0;
};

// Padding is left out of the result: FitSizes adds it, and ArrangeChildren compares with the
// padded inner size.
Content MeasureContent(const SceneObject& object, const LayoutGroup& group, const UiRect& groupRect)
{
    const int mainAxis = group.IsHorizontal() ? 0 : 1;
    Content c;
    object.ForEachChild([&](SceneObject& child) {
        if (!TakesPart(child)) return;
        const RectTransform& rect = *child.GetComponent<RectTransform>();
        const bool controlMain = mainAxis == 0 ? group.ControlChildWidth() : group.ControlChildHeight();
        const bool controlCross = mainAxis == 0 ? group.ControlChildHeight() : group.ControlChildWidth();
        const glm::vec2 current = rect.RectIn(groupRect).Size();
        c.main += controlMain ? PreferredAlong(rect, groupRect, mainAxis) : current[mainAxis];
        c.cross =
            std::max(c.cross, controlCross ? PreferredAlong(rect, groupRect, 1 - mainAxis) : current[1 - mainAxis]);
        ++c.count;
    });
    // There is one gap fewer than there are children: widths 40, 60 and 50 with spacing 10 give
    // 150 + 20 = 170.
    if (c.count > 1) c.main += group.Spacing() * static_cast<float>(c.count - 1);
    return c;
}

// Bottom-up: groups that fit their content take their size from their (already fitted) children.
// `parentRect` is the parent's rectangle in its own space (empty above the first RectTransform):
// a fit changes only the fitted rectangle's own size, so the rectangles above keep theirs until
// their turn comes, after their children's.
void FitSizes(SceneObject& object, const UiRect& parentRect)
{
    RectTransform* rect = object.GetComponent<RectTransform>();
    const UiRect own = rect ? rect->RectIn(parentRect) : UiRect{};
    object.ForEachChild([&](SceneObject& child) {
        if (child.ActiveSelf() && !child.IsDestroyed()) FitSizes(child, own);
    });
    LayoutGroup* group = rect ? ActiveGroup(*rect) : nullptr;
    if (!group || !(group->FitContentWidth() || group->FitContentHeight())) return;
    const Content content = MeasureContent(object, *group, own);
    const Padding& pad = group->GetPadding();
    const glm::vec2 padding(pad.left + pad.right, pad.top + pad.bottom);
    glm::vec2 size = own.Size();
    const glm::vec2 needed =
        group->IsHorizontal() ? glm::vec2(content.main, content.cross) : glm::vec2(content.cross, content.main);
    // Only the axes marked to fit change. A content width of 170 with 8 of padding on each side
    // gives 186.
    if (group->FitContentWidth()) size.x = needed.x + padding.x;
    if (group->FitContentHeight()) size.y = needed.y + padding.y;
    if (size != own.Size()) rect->SetSize(size);
}

// Fixed anchors at the group's upper left, so the child's size is exactly `size`; the child's
// Transform follows when the arrangement reaches it.
void SetChildRect(RectTransform& child, glm::vec2 size, glm::vec2 lowerLeft, const UiRect& groupRect)
{
    const glm::vec2 anchorPoint(groupRect.min.x, groupRect.max.y);
    // The position passed is the child's pivot measured from the group's upper left corner. With
    // that corner at (0, 100), size (40, 20), lower left (10, 70) and a centred pivot, it is (10,
    // 70) + (20, 10) - (0, 100) = (30, -20).
    child.SetLayoutPlacement({0.0f, 1.0f}, size, lowerLeft + size * child.Pivot() - anchorPoint, groupRect);
}

void ArrangeChildren(SceneObject& object, const LayoutGroup& group, const UiRect& r)
{
    const bool horizontal = group.IsHorizontal();
    const int mainAxis = horizontal ? 0 : 1;
    const Padding& pad = group.GetPadding();
    const glm::vec2 innerMin(r.min.x + pad.left, r.min.y + pad.bottom);
    const glm::vec2 innerMax(r.max.x - pad.right, r.max.y - pad.top);
    // Padding larger than the rectangle would give a negative inner size, so it is held at zero.
    const glm::vec2 inner = glm::max(innerMax - innerMin, glm::vec2(0.0f));
    const bool controlMain = horizontal ? group.ControlChildWidth() : group.ControlChildHeight();
    const bool controlCross = horizontal ? group.ControlChildHeight() : group.ControlChildWidth();
    const bool expandMain = horizontal ? group.ForceExpandWidth() : group.ForceExpandHeight();
    const bool expandCross = horizontal ? group.ForceExpandHeight() : group.ForceExpandWidth();

    const Content content = MeasureContent(object, group, r);
    if (content.count == 0) return;
    // Room left over is shared equally, and only when the group both controls and expands the main
    // axis. An inner width of 200 with content of 170 and three children adds 10 to each. Content
    // that is too long is not shrunk; it overflows.
    const float extra = controlMain && expandMain
                            ? std::max(0.0f, inner[mainAxis] - content.main) / static_cast<float>(content.count)
                            : 0.0f;
    const float used = content.main + extra * static_cast<float>(content.count);
    // Columns run down from the top, hence the 1 - align.y below: an inner height of 100 with 60
    // used and centred children (0.5) starts 20 below the top edge. When the content overflows,
    // the difference is negative and a centred group spills over both ends.
    const glm::vec2 align = AlignmentFactors(group.ChildAlignment()); // x: 0 left; y: 1 upper

    // Main-axis cursor: from the left edge for rows, from the top edge for columns.
    float cursor =
        horizontal ? innerMin.x + (inner.x - used) * align.x : innerMax.y - (inner.y - used) * (1.0f - align.y);
    object.ForEachChild([&](SceneObject& child) {
        if (!TakesPart(child)) return;
        RectTransform& childRect = *child.GetComponent<RectTransform>();
        const glm::vec2 current = childRect.RectIn(r).Size();
        glm::vec2 size;
        size[mainAxis] = (controlMain ? PreferredAlong(childRect, r, mainAxis) : current[mainAxis]) + extra;
        // Across the axis, expanding fills the inner size, but only if the group controls that
        // axis; otherwise the child keeps its current size.
        size[1 - mainAxis] = controlCross
                                 ? (expandCross ? inner[1 - mainAxis] : PreferredAlong(childRect, r, 1 - mainAxis))
                                 : current[1 - mainAxis];
        glm::vec2 lowerLeft;
        if (horizontal) {
            lowerLeft.x = cursor;
            lowerLeft.y = innerMin.y + (inner.y - size.y) * align.y;
            cursor += size.x + group.Spacing();
        } else {
            // The y axis points up, so a column child's lower edge lies its height below the
            // cursor. From a cursor at 100, a height of 30 puts it at 70, and spacing 5 moves the
            // cursor to 65.
            lowerLeft.y = cursor - size.y;
            lowerLeft.x = innerMin.x + (inner.x - size.x) * align.x;
            cursor -= size.y + group.Spacing();
        }
        SetChildRect(childRect, size, lowerLeft, r);
    });
}

// Top-down: place this object's rectangle, then its children, then recurse. `parentRect` is the
// parent's rectangle in its own space (empty above the first RectTransform).
void Arrange(SceneObject& object, const UiRect& parentRect)
{
    RectTransform* rect = object.GetComponent<RectTransform>();
    UiRect own;
    if (rect) {
        rect->SyncTransformIn(parentRect);
        own = rect->RectIn(parentRect);
        // The children are placed before the recursion below, so a nested group already has its
        // final rectangle when it arranges its own.
        if (LayoutGroup* group = ActiveGroup(*rect)) ArrangeChildren(object, *group, own);
    }
    object.ForEachChild([&](SceneObject& child) {
        if (child.ActiveSelf() && !child.IsDestroyed()) Arrange(child, own);
    });
}

// Later sources override earlier ones: the current size, then the label's text size, then the
// LayoutElement, axis by axis. A label of 80 by 20 with a preferred size of (120, -1) gives 120 by
// 20. A label on an object with an active group is passed over, so the group's rectangle counts
// instead.
glm::vec2 PreferredSizeIn(const RectTransform& rect, const UiRect& parentRect)
{
    glm::vec2 size = rect.RectIn(parentRect).Size();
    const UiParts& parts = rect.Parts();
    if (const TextLabel* label = parts.label; label && label->Enabled() && !label->IsDestroyed() && !ActiveGroup(rect))
        size = label->PreferredSize();
    if (const LayoutElement* element = parts.element; element && element->Enabled() && !element->IsDestroyed()) {
        if (element->PreferredWidth() >= 0.0f) size.x = element->PreferredWidth();
        if (element->PreferredHeight() >= 0.0f) size.y = element->PreferredHeight();
    }
    return size;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    // The parent's rectangle is taken as it stands; nothing above `rect` is fitted or arranged
    // again.
    const RectTransform* parent = rect.ParentRect();
    const UiRect parentRect = parent ? parent->Rect() : UiRect{};
    FitSizes(rect.Object(), parentRect);
    Arrange(rect.Object(), parentRect);
}

// Does no fitting itself, so a nested group that fits its content reports the size its rectangle
// has now.
glm::vec2 LayoutRebuilder::PreferredSize(const RectTransform& rect)
{
    const RectTransform* parent = rect.ParentRect();
    return PreferredSizeIn(rect, parent ? parent->Rect() : UiRect{});
}

} // namespace Engine::UI
