#pragma once
// A viewport that the player drags to move its content rectangle, with inertia after the release
// and an elastic pull back inside the bounds. A drag starts when the pointer, pressed over the
// view or any widget in it, has moved more than the drag threshold; a button pressed under it
// then gets no click. Motion runs at stage 3 on unscaled time. The content is clipped to the
// viewport when drawn. Carousels set the content position themselves (SetContentPosition).
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace Engine::UI {

enum class ScrollMovement {
    Unrestricted, // the content goes wherever it is dragged
    Elastic,      // it may be pulled past the bounds and springs back
    Clamped,      // it stays inside the bounds
};

class ScrollView final : public Component {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool vertical) { vertical_ = vertical; }
    ScrollMovement Movement() const { return movement_; }
    bool Inertia() const { return inertia_; }
    // Fraction of the velocity left after one second.
    float DecelerationRate() const { return decelerationRate_; }
    // Seconds the elastic pull back takes (roughly).
    float Elasticity() const { return elasticity_; }
    bool ClipContent() const { return clip_; }

    // The content's anchored position (canvas units).
    glm::vec2 ContentPosition() const;
    // Moves the content there and stops any motion.
    void SetContentPosition(glm::vec2 position);
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    glm::vec2 Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }

    UiEvent<>& OnBeginDrag() { return onBeginDrag_; }
    UiEvent<>& OnEndDrag() { return onEndDrag_; }
    // Raised whenever the drag or the inertia moved the content.
    UiEvent<glm::vec2>& OnContentMoved() { return onContentMoved_; }

    void OnCreate() override;
    std::string_view TypeName() const override { return "ScrollView"; }
    void Describe(nlohmann::json& out) const override;

    // Engine side (the UI system): drag in screen pixels, inertia step on unscaled time.
    void BeginDrag(glm::vec2 screenPoint);
    void Drag(glm::vec2 screenPoint, float unscaledDelta);
    void EndDrag();
    void Step(float unscaledDelta);

private:
    glm::vec2 BoundsOffset(glm::vec2 position) const;
    void MoveContent(glm::vec2 position);

    Handle<RectTransform> content_;
    bool horizontal_ = true;
    bool vertical_ = false;
    ScrollMovement movement_ = ScrollMovement::Elastic;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float elasticity_ = 0.1f;
    bool clip_ = true;
    bool dragging_ = false;
    glm::vec2 dragStartPointer_{0.0f};
    glm::vec2 dragStartContent_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    glm::vec2 velocity_{0.0f};
    UiEvent<> onBeginDrag_;
    UiEvent<> onEndDrag_;
    UiEvent<glm::vec2> onContentMoved_;
    UiPartToken partToken_;
};

} // namespace Engine::UI
