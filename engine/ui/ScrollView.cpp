/*
 * Moves a content rectangle within a view by dragging, springing back and gliding on. BeginDrag
 * records where pointer and content start, Drag places the content relative to that start and
 * tracks a smoothed velocity, and EndDrag leaves this velocity to Step, which rests during a drag.
 * Both Drag and Step ask BoundsOffset how far a position lies out of bounds and move through
 * MoveContent, which raises the moved event. Pointer positions are screen pixels; content
 * positions and velocity use units of the content's parent space.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// A critically damped spring step towards `target` (the usual smooth-damp curve).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of exp(-x), which stays between 0 and 1 for positive steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side, or started on it; it then
    // stops there instead of swinging through.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

// How far a drag past the bounds actually moves: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f) return 0.0f;
    // Approaches viewSize but stays below it: a stretch of 100 in a view of 400 gives about 48.
    const float magnitude = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -magnitude : magnitude;
}

// Screen pixels per unit of the content's parent space.
float PixelsPerUnit(const RectTransform& content)
{
    const SceneObject* parent = content.Object().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return 1.0f;
    const glm::mat4 m = parentRect->LocalToScreen();
    // The length of the transformed x axis, which rotation does not change; it is used for both
    // axes. A scale near zero falls back to 1 below, as callers divide by the result.
    const float s = glm::length(glm::vec2(m[0]));
    return s > 1e-6f ? s : 1.0f;
}

} // namespace

void ScrollView::OnCreate() { RectTransform::Of(Object()); }

glm::vec2 ScrollView::ContentPosition() const
{
    const RectTransform* content = content_.Get();
    return content ? content->AnchoredPosition() : glm::vec2(0.0f);
}

void ScrollView::SetContentPosition(glm::vec2 position)
{
    if (RectTransform* content = content_.Get()) content->SetAnchoredPosition(position);
    velocity_ = glm::vec2(0.0f);
    // During a drag the start is moved to the new position and the last pointer point, so the next
    // Drag goes on from here instead of jumping back. No moved event is raised.
    if (dragging_) {
        dragStartContent_ = position;
        dragStartPointer_ = lastPosition_;
    }
}

// Returns what must be added to `position` to bring it within bounds, zero when it already is. The
// content itself is not moved: its screen rectangle is shifted as if it were at `position`.
glm::vec2 ScrollView::BoundsOffset(glm::vec2 position) const
{
    const RectTransform* content = content_.Get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!content || !view || movement_ == ScrollMovement::Unrestricted) return glm::vec2(0.0f);
    const float scale = PixelsPerUnit(*content);
    const UiRect viewRect = view->ScreenRect();
    UiRect contentRect = content->ScreenRect();
    const glm::vec2 shift = (position - content->AnchoredPosition()) * scale;
    contentRect.min += shift;
    contentRect.max += shift;
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
        const bool smaller = contentRect.Size()[axis] <= viewRect.Size()[axis];
        // With the view's top at 500 pixels and the content's at 450, the offset is 50 pixels, or
        // 25 units at scale 2. Content exactly as large as the view is also handled here.
        if (smaller) {
            // Short content rests at the start: the left edge, or the top edge.
            offset[axis] = axis == 0 ? viewRect.min.x - contentRect.min.x : viewRect.max.y - contentRect.max.y;
        } else if (contentRect.min[axis] > viewRect.min[axis]) {
            offset[axis] = viewRect.min[axis] - contentRect.min[axis];
        } else if (contentRect.max[axis] < viewRect.max[axis]) {
            offset[axis] = viewRect.max[axis] - contentRect.max[axis];
        }
    }
    return offset / scale;
}

void ScrollView::MoveContent(glm::vec2 position)
{
    RectTransform* content = content_.Get();
    // An unchanged position raises no event, so resting content stays silent although Step runs
    // on.
    if (!content || content->AnchoredPosition() == position) return;
    content->SetAnchoredPosition(position);
    onContentMoved_.Invoke(position);
}

void ScrollView::BeginDrag(glm::vec2 screenPoint)
{
    if (!content_.Get()) return;
    dragging_ = true;
    dragStartPointer_ = screenPoint;
    lastPosition_ = screenPoint;
    dragStartContent_ = ContentPosition();
    // Taking hold of gliding content stops its glide.
    velocity_ = glm::vec2(0.0f);
    onBeginDrag_.Invoke();
}

void ScrollView::Drag(glm::vec2 screenPoint, float unscaledDelta)
{
    RectTransform* content = content_.Get();
    if (!dragging_ || !content) return;
    lastPosition_ = screenPoint;
    // Measured from the start of the drag, not from the last call, so the limits applied below do
    // not add up and moving the pointer back retraces the same path.
    glm::vec2 delta = (screenPoint - dragStartPointer_) / PixelsPerUnit(*content);
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    glm::vec2 position = dragStartContent_ + delta;
    const glm::vec2 offset = BoundsOffset(position);
    if (movement_ == ScrollMovement::Elastic) {
        const glm::vec2 viewSize =
            GetComponent<RectTransform>() ? GetComponent<RectTransform>()->Size() : glm::vec2(1.0f);
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] += offset[axis] - RubberDelta(offset[axis], viewSize[axis]);
    } else if (movement_ == ScrollMovement::Clamped) {
        position += offset;
    }
    if (unscaledDelta > 0.0f) {
        // Must run before MoveContent, while ContentPosition still gives the previous position.
        const glm::vec2 instant = (position - ContentPosition()) / unscaledDelta;
        // Blends in a sixth of the new speed at 60 frames per second, and all of it from a step of
        // 0.1 seconds up, which evens out jerky pointer movement.
        velocity_ += (instant - velocity_) * std::min(1.0f, unscaledDelta * 10.0f);
    }
    MoveContent(position);
}

void ScrollView::EndDrag()
{
    if (!dragging_) return;
    dragging_ = false;
    // With inertia the velocity is kept for Step, in elastic mode also for the spring.
    if (!inertia_) velocity_ = glm::vec2(0.0f);
    onEndDrag_.Invoke();
}

void ScrollView::Step(float dt)
{
    if (!content_.Get() || dragging_ || dt <= 0.0f) return;
    glm::vec2 position = ContentPosition();
    const glm::vec2 offset = BoundsOffset(position);
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis is neither moved nor allowed to keep a velocity.
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) {
            velocity_[axis] = 0.0f;
            continue;
        }
        if (movement_ == ScrollMovement::Elastic && std::abs(offset[axis]) > 0.01f) {
            float v = velocity_[axis];
            // The target is the bound itself. The velocity left from the drag goes into the
            // spring, so the content may first travel further out before it returns.
            position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity_, dt);
            velocity_[axis] = std::abs(v) < 1.0f ? 0.0f : v;
        } else if (movement_ == ScrollMovement::Elastic && offset[axis] != 0.0f) {
            position[axis] += offset[axis]; // settle the last hundredth exactly on the bound
            velocity_[axis] = 0.0f;
        } else if (inertia_) {
            // The rate is the share of speed left after one second, whatever the frame rate: at
            // 0.1, a speed of 200 falls to 20 in a second.
            velocity_[axis] *= std::pow(decelerationRate_, dt);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    if (movement_ == ScrollMovement::Clamped) {
        // Checked again after the glide, as the step may have crossed a bound. Only the axis that
        // hit it loses its velocity.
        const glm::vec2 clamp = BoundsOffset(position);
        position += clamp;
        for (int axis = 0; axis < 2; ++axis)
            if (clamp[axis] != 0.0f) velocity_[axis] = 0.0f;
    }
    MoveContent(position);
}

void ScrollView::Describe(nlohmann::json& out) const
{
    const glm::vec2 p = ContentPosition();
    out["contentPosition"] = {p.x, p.y};
    out["dragging"] = dragging_;
}

} // namespace Engine::UI
