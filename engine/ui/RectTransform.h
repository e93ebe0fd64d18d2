#pragma once
// The UI rectangle of a scene object under a Canvas.
//
// Model (the common one of game UI toolkits): the rectangle's anchors are fractions of the parent
// rectangle (anchorMin, anchorMax); its pivot is a fraction of its own size; sizeDelta is what the
// size adds to the distance between the anchors; anchoredPosition is the pivot's offset from the
// anchor reference point (the anchors' rectangle sampled at the pivot). Units are canvas units:
// screen pixels divided by the canvas scale. The object's Transform carries the resulting local
// position (x, y from the anchored position, z kept), rotation and scale; code that writes the
// Transform's local position directly is followed (the anchored position is derived from it the
// next time it is read). World space of UI objects is screen pixels with the origin at the
// bottom left of the window.
//
// Every query is computed from the current parent chain and screen size, so values are right at
// any time, inside or outside the frame.
#include <array>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiRect.h"

namespace Engine::UI {

class Canvas;

class RectTransform final : public Component {
public:
    // The RectTransform of `object`, added if it has none.
    static RectTransform& Of(SceneObject& object);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    void SetAnchoredX(float x);
    void SetAnchoredY(float y);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    // Sets sizeDelta so that the rectangle gets this size with the current anchors and parent.
    void SetSize(glm::vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    // Anchors 0..1, pivot centre, no offset: the rectangle fills its parent.
    void Stretch();
    // Fixed anchors at `anchor` with this pivot, size and anchored position in one call.
    void Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec2 anchoredPosition);

    // The pivot in the parent's space (= the Transform's local position, in canvas units).
    glm::vec3 LocalPosition() const;
    void SetLocalPosition(glm::vec3 position);
    // The pivot in screen pixels.
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(glm::vec3 position);

    // The rectangle in its own space (pivot at the origin), canvas units.
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    float Width() const { return Rect().Width(); }
    float Height() const { return Rect().Height(); }

    // Corners in screen pixels (origin bottom left): bottom-left, top-left, top-right,
    // bottom-right. Rotation and scale of the chain are applied.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The bounding box of the world corners, and its centre.
    UiRect ScreenRect() const;
    glm::vec2 ScreenCenter() const;
    // Whether the screen point falls inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(glm::vec2 point) const;

    // Own space to screen pixels.
    glm::mat4 LocalToScreen() const;
    // The nearest RectTransform above (nullptr under a root canvas or outside any canvas).
    RectTransform* ParentRect() const;
    // The root canvas this rectangle lives under (nullptr outside any canvas).
    Canvas* RootCanvas() const;

    std::string_view TypeName() const override { return "RectTransform"; }
    void Describe(nlohmann::json& out) const override;

    // Engine side: the UI components on this object (kept between frames, see UiParts.h).
    const UiParts& Parts() const;
    // Engine side: the UI parts of any object (empty parts when it has no RectTransform).
    static UiParts PartsOf(const SceneObject& object);

    // Engine side: writes the anchored position into the Transform (called when any input of the
    // position changes; the UI system calls it top-down every frame).
    void SyncTransform() const;
    // Engine side, for passes that walk the tree top-down and know the parent's rectangle:
    // the same as Rect / SyncTransform without walking up the chain.
    UiRect RectIn(const UiRect& parentRect) const;
    void SyncTransformIn(const UiRect& parentRect) const;
    // A layout group placing this child: fixed anchors, size and anchored position at once; the
    // Transform follows at the next sync.
    void SetLayoutPlacement(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPosition, const UiRect& parentRect);

private:
    // The root canvas on this rectangle's own object, if there is one (found without a type cast).
    Canvas* OwnRootCanvas() const;
    UiRect ParentRectInParentSpace() const;
    glm::vec2 AnchorReference() const;
    glm::vec2 AnchorReferenceIn(const UiRect& parentRect) const;
    void AdoptExternalMove() const;
    void AdoptExternalMoveIn(const UiRect& parentRect) const;
    void SyncCanvasTransform(const Canvas& canvas) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec3 lastWritten_{0.0f};
    mutable bool written_ = true;
    mutable UiParts parts_;
    mutable std::uint64_t partsGeneration_ = 0; // a Transform moved before the first sync is adopted too
};

} // namespace Engine::UI
