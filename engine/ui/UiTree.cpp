/*
 * Builds the matrices that lead from an object to screen pixels, narrows clip boxes, and climbs
 * parent links to find what handles a hit. The climbs begin at the object itself and end at a null
 * parent, so a null start simply finds nothing.
 */
#include "engine/ui/UiTree.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"

namespace Engine::UI::detail {
namespace {

UiRect Intersect(const UiRect& a, const UiRect& b)
{
    // The upper corner is held at or above the lower one, so boxes that do not meet give zero
    // size, not a negative one: x ranges 0..10 and 20..30 become 20..20.
    return {glm::max(a.min, b.min), glm::max(glm::max(a.min, b.min), glm::min(a.max, b.max))};
}

} // namespace

glm::mat4 CanvasMatrix(const Canvas& canvas)
{
    const glm::vec2 screen = canvas.ScreenSize();
    const float s = canvas.ScaleFactor();
    // Canvas origin is the screen centre: at 1920x1080 and scale 2, point (100, 0) lands on (1160,
    // 540).
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(screen * 0.5f, 0.0f)), glm::vec3(s, s, 1.0f));
}

glm::mat4 LocalMatrix(const SceneObject& object)
{
    const Transform& t = object.GetTransform();
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation());
    return glm::scale(m, t.LocalScale());
}

void ClipTo(Frame& f)
{
    // All four corners are needed because rotation can make any of them the extreme one; a rotated
    // rectangle therefore clips to its larger upright bounding box.
    const UiRect r = f.rect;
    UiRect box{glm::vec2(f.matrix * glm::vec4(r.min, 0, 1)), glm::vec2(f.matrix * glm::vec4(r.min, 0, 1))};
    const glm::vec2 corners[3] = {{r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(f.matrix * glm::vec4(c, 0, 1));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    f.clip = f.clipped ? Intersect(f.clip, box) : box;
    f.clipped = true;
}

bool IsDescendant(const SceneObject* object, const SceneObject* ancestor)
{
    for (const SceneObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

SceneObject* ClickHandlerObject(SceneObject* hit)
{
    // Interactability is not tested, so a disabled component is passed over but an enabled,
    // non-interactable one still ends the climb.
    for (SceneObject* o = hit; o; o = o->Parent())
        if (EnabledOn<Button>(*o) || EnabledOn<InputField>(*o)) return o;
    return nullptr;
}

ScrollView* ScrollAbove(SceneObject* hit)
{
    for (SceneObject* o = hit; o; o = o->Parent())
        if (ScrollView* s = EnabledOn<ScrollView>(*o)) return s;
    return nullptr;
}

} // namespace Engine::UI::detail
