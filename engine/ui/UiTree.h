#pragma once
// Engine side: what the UI passes (picking, pointer, focus, drawing) share while they walk the
// canvases' trees: the matrices from a canvas and an object's transform to screen pixels, the
// frame each walk hands down to an object's children, and the look-ups of a widget's enabled
// button, field or scroll view at or above an object.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiRect.h"

namespace Engine::UI {

class Button;
class Canvas;
class InputField;
class ScrollView;

namespace detail {

// What a walk of the tree carries from an object down to its children.
struct Frame {
    glm::mat4 matrix{1.0f};
    float alpha = 1.0f;
    float blur = 0.0f; // pixels
    bool raycasterOn = false;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
    UiRect rect; // the parent's rectangle in its own space, then this object's
};

// Canvas space to screen pixels (origin bottom left).
glm::mat4 CanvasMatrix(const Canvas& canvas);
// The object's own space to its parent's.
glm::mat4 LocalMatrix(const SceneObject& object);
// Narrows the frame's clip to the screen box of its rectangle.
void ClipTo(Frame& f);

template <class T>
T* PartOf(const UiParts& p);
template <>
inline Button* PartOf<Button>(const UiParts& p)
{
    return p.button;
}
template <>
inline InputField* PartOf<InputField>(const UiParts& p)
{
    return p.field;
}
template <>
inline ScrollView* PartOf<ScrollView>(const UiParts& p)
{
    return p.scroll;
}

// The component when it is enabled and not destroyed, else nullptr.
template <class T>
T* Usable(T* c)
{
    return c && c->Enabled() && !c->IsDestroyed() ? c : nullptr;
}

// The object's usable button, input field or scroll view, or nullptr.
template <class T>
T* EnabledOn(const SceneObject& object)
{
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return Usable(rect ? PartOf<T>(rect->Parts()) : object.GetComponent<T>());
}

bool IsDescendant(const SceneObject* object, const SceneObject* ancestor);
// The first object at or above `hit` that carries a click handler (a button or an input field).
SceneObject* ClickHandlerObject(SceneObject* hit);
// The first usable scroll view at or above `hit`.
ScrollView* ScrollAbove(SceneObject* hit);

} // namespace detail
} // namespace Engine::UI
