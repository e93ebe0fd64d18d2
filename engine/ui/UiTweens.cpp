/*
 * Builds tweens by pairing a UI object with a read and a write function that carry its value in a
 * vec4, then handing both to the scene's TweenSystem. Single numbers travel in x, and vectors fill
 * the leading components. Position accessors are templates chosen by axis, where -1 means the
 * whole vector. Scale and rotation skip these pairs and use the system's own transform tweens.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// The address is stored without its type, so T must be exactly the class that read and write cast
// back to. The callers ensure this by taking Graphic, PanelGroup or RectTransform references;
// deducing a derived class here could make that cast wrong.
template <class T>
TweenTarget TargetOf(T& object, glm::vec4 (*read)(const void*), void (*write)(void*, const glm::vec4&))
{
    TweenTarget target;
    target.object = &object;
    target.life = object.LifeToken();
    target.hasLife = true;
    target.read = read;
    target.write = write;
    return target;
}

glm::vec4 ReadGroupAlpha(const void* o) { return glm::vec4(static_cast<const PanelGroup*>(o)->Alpha(), 0, 0, 0); }
void WriteGroupAlpha(void* o, const glm::vec4& v) { static_cast<PanelGroup*>(o)->SetAlpha(v.x); }
glm::vec4 ReadGraphicAlpha(const void* o) { return glm::vec4(static_cast<const Graphic*>(o)->Alpha(), 0, 0, 0); }
void WriteGraphicAlpha(void* o, const glm::vec4& v) { static_cast<Graphic*>(o)->SetAlpha(v.x); }
glm::vec4 ReadColor(const void* o) { return static_cast<const Graphic*>(o)->Color(); }
void WriteColor(void* o, const glm::vec4& v) { static_cast<Graphic*>(o)->SetColor(v); }

// Axis -1 reads both coordinates; 0 or 1 puts that one coordinate in x, where WriteAnchored
// expects it.
template <int Axis>
glm::vec4 ReadAnchored(const void* o)
{
    const glm::vec2 p = static_cast<const RectTransform*>(o)->AnchoredPosition();
    return Axis < 0 ? glm::vec4(p, 0, 0) : glm::vec4(p[Axis], 0, 0, 0);
}

// A single-axis write goes through its own setter, so tweens of x and y can run together on one
// rectangle.
template <int Axis>
void WriteAnchored(void* o, const glm::vec4& v)
{
    auto* rect = static_cast<RectTransform*>(o);
    if constexpr (Axis < 0)
        rect->SetAnchoredPosition(glm::vec2(v));
    else if constexpr (Axis == 0)
        rect->SetAnchoredX(v.x);
    else
        rect->SetAnchoredY(v.x);
}

template <bool World, int Axis>
glm::vec4 ReadPosition(const void* o)
{
    const auto* rect = static_cast<const RectTransform*>(o);
    const glm::vec3 p = World ? rect->WorldPosition() : rect->LocalPosition();
    return Axis < 0 ? glm::vec4(p, 0) : glm::vec4(p[Axis], 0, 0, 0);
}

// Reads the current position, replaces what the axis names and writes it back. With axis 1, a
// position of (100, 50, 0) and a value of 80 gives (100, 80, 0). Because the other axes are read
// afresh at each write, separate x and y tweens combine, while a whole-vector tween overwrites
// both.
template <bool World, int Axis>
void WritePosition(void* o, const glm::vec4& v)
{
    auto* rect = static_cast<RectTransform*>(o);
    glm::vec3 p = World ? rect->WorldPosition() : rect->LocalPosition();
    if constexpr (Axis < 0)
        p = glm::vec3(v);
    else
        p[Axis] = v.x;
    if constexpr (World)
        rect->SetWorldPosition(p);
    else
        rect->SetLocalPosition(p);
}

// The system is found through the component's own scene, so the target must belong to one.
TweenSystem& TweensFor(const Component& c) { return TweenSystem::Of(c.GetScene()); }

// Packs a single end value the way the one-number readers pack the start value.
glm::vec4 X(float v) { return {v, 0.0f, 0.0f, 0.0f}; }

} // namespace

Tween UiTweens::Fade(PanelGroup& group, float to, float duration)
{
    return TweensFor(group).To(TargetOf(group, &ReadGroupAlpha, &WriteGroupAlpha), X(to), duration);
}

Tween UiTweens::Fade(Graphic& graphic, float to, float duration)
{
    return TweensFor(graphic).To(TargetOf(graphic, &ReadGraphicAlpha, &WriteGraphicAlpha), X(to), duration);
}

// Covers all four channels including alpha, so running it together with a Fade on the same graphic
// makes both write alpha, and the later write wins each time.
Tween UiTweens::Color(Graphic& graphic, glm::vec4 to, float duration)
{
    return TweensFor(graphic).To(TargetOf(graphic, &ReadColor, &WriteColor), to, duration);
}

// Moves relative to the anchors, unlike LocalMove and Move, which set the position in the parent's
// space or on screen.
Tween UiTweens::AnchorPos(RectTransform& rect, glm::vec2 to, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadAnchored<-1>, &WriteAnchored<-1>), glm::vec4(to, 0, 0), duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float x, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadAnchored<0>, &WriteAnchored<0>), X(x), duration);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float y, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadAnchored<1>, &WriteAnchored<1>), X(y), duration);
}

// The fourth component is only padding; WritePosition drops it.
Tween UiTweens::LocalMove(RectTransform& rect, glm::vec3 to, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadPosition<false, -1>, &WritePosition<false, -1>), glm::vec4(to, 0),
                              duration);
}

Tween UiTweens::LocalMoveX(RectTransform& rect, float x, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadPosition<false, 0>, &WritePosition<false, 0>), X(x), duration);
}

Tween UiTweens::LocalMoveY(RectTransform& rect, float y, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadPosition<false, 1>, &WritePosition<false, 1>), X(y), duration);
}

// The end point is fixed in world space, and each step reads or sets the world position, whatever
// the parent does meanwhile.
Tween UiTweens::Move(RectTransform& rect, glm::vec3 to, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadPosition<true, -1>, &WritePosition<true, -1>), glm::vec4(to, 0),
                              duration);
}

Tween UiTweens::MoveY(RectTransform& rect, float y, float duration)
{
    return TweensFor(rect).To(TargetOf(rect, &ReadPosition<true, 1>, &WritePosition<true, 1>), X(y), duration);
}

// Works on the object's Transform and needs no accessor pair here.
Tween UiTweens::Scale(RectTransform& rect, glm::vec3 to, float duration)
{
    return TweensFor(rect).LocalScale(rect.GetTransform(), to, duration);
}

Tween UiTweens::RotateBy(RectTransform& rect, glm::vec3 localAxis, float degrees, float duration)
{
    return TweensFor(rect).RotateBy(rect.GetTransform(), localAxis, degrees, duration);
}

} // namespace Engine::UI
