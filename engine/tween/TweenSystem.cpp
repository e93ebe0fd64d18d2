/*
 * Creates the scene's tweens and forwards stepping and killing to a shared pool. A factory method
 * takes a record from the pool, fills in the values, duration and either a setter or a target, and
 * returns a handle; the record first acts when AdvanceTweens runs. Transform tweens go through
 * small read and write functions that convert between the transform and the pool's vec4, guarded
 * by the life token of the transform's owner.
 */
#include "engine/tween/TweenSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"

namespace Engine {
namespace {

// Transform targets: world or local position (all axes or one), local scale.
template <bool World, int Axis>
glm::vec4 ReadPosition(const void* object)
{
    const auto* t = static_cast<const Transform*>(object);
    const glm::vec3 p = World ? t->Position() : t->LocalPosition();
    return Axis < 0 ? glm::vec4(p, 0.0f) : glm::vec4(p[Axis], 0.0f, 0.0f, 0.0f);
}

template <bool World, int Axis>
void WritePosition(void* object, const glm::vec4& v)
{
    auto* t = static_cast<Transform*>(object);
    // The position is read afresh on each write, so a one-axis tween keeps whatever the other axes
    // hold now. This lets MoveX and MoveY run on one transform together.
    glm::vec3 p = World ? t->Position() : t->LocalPosition();
    // Decided at compile time, so the indexing below is not compiled with an Axis of -1.
    if constexpr (Axis < 0)
        p = glm::vec3(v);
    else
        p[Axis] = v.x;
    if constexpr (World)
        t->SetPosition(p);
    else
        t->SetLocalPosition(p);
}

glm::vec4 ReadScale(const void* object) { return glm::vec4(static_cast<const Transform*>(object)->LocalScale(), 0.0f); }
void WriteScale(void* object, const glm::vec4& v) { static_cast<Transform*>(object)->SetLocalScale(glm::vec3(v)); }

template <bool World, int Axis>
TweenTarget PositionTarget(Transform& transform)
{
    // The pool keeps a raw pointer to the transform, so the owner's token must be set with it: the
    // pool checks the token before it reads or writes.
    TweenTarget target;
    target.object = &transform;
    target.life = transform.Owner().LifeToken();
    target.hasLife = true;
    target.read = &ReadPosition<World, Axis>;
    target.write = &WritePosition<World, Axis>;
    return target;
}

} // namespace

// The pool must be held by a shared_ptr because handles keep weak pointers to it. They go inactive
// once the system drops it.
TweenSystem::TweenSystem() : pool_(std::make_shared<TweenPool>()) {}
// A handle may hold the pool locked during a call, so the tweens are ended here explicitly instead
// of relying on the pool being destroyed.
TweenSystem::~TweenSystem() { pool_->Clear(); }

// Returns the scene's existing system or adds one on first use.
TweenSystem& TweenSystem::Of(Scene& scene)
{
    if (auto* system = scene.GetSystem<TweenSystem>()) return *system;
    return scene.AddSystem<TweenSystem>();
}

namespace {

// Shared by the setter overloads of To. The value is padded with zeros to a vec4, and Apply cuts
// it back to the type the setter takes.
template <class F, class V>
Tween MakeSetterTween(TweenPool& pool, F setter, V from, V to, float duration)
{
    const std::uint32_t slot = pool.Create(TweenKind::Value);
    TweenEntry& e = pool.At(slot);
    // Assigning the function picks the variant alternative that Apply later switches on.
    e.setter = std::move(setter);
    if constexpr (std::is_same_v<V, float>) {
        e.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
        e.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
    } else if constexpr (std::is_same_v<V, glm::vec2>) {
        e.from = glm::vec4(from, 0.0f, 0.0f);
        e.to = glm::vec4(to, 0.0f, 0.0f);
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        e.from = glm::vec4(from, 0.0f);
        e.to = glm::vec4(to, 0.0f);
    } else {
        e.from = from;
        e.to = to;
    }
    // Tells Start to keep the given start value and not look for a getter or target.
    e.fromFixed = true;
    // Negative durations and NaN become 0, which makes the tween jump to its end on its first step
    // after the delay.
    e.duration = duration > 0.0f ? duration : 0.0f;
    return pool.HandleOf(slot);
}

} // namespace

Tween TweenSystem::To(std::function<void(float)> setter, float from, float to, float duration)
{
    return MakeSetterTween(*pool_, std::move(setter), from, to, duration);
}

Tween TweenSystem::To(std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to, float duration)
{
    return MakeSetterTween(*pool_, std::move(setter), from, to, duration);
}

Tween TweenSystem::To(std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to, float duration)
{
    return MakeSetterTween(*pool_, std::move(setter), from, to, duration);
}

Tween TweenSystem::To(std::function<void(glm::vec4)> setter, glm::vec4 from, glm::vec4 to, float duration)
{
    return MakeSetterTween(*pool_, std::move(setter), from, to, duration);
}

Tween TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration)
{
    // The 0.0f only fills the parameter. With fromFixed cleared below, Start replaces it with the
    // getter's result when the tween begins.
    Tween t = MakeSetterTween(*pool_, std::move(setter), 0.0f, to, duration);
    TweenEntry& e = pool_->At(t.slot_);
    e.fromFixed = false;
    e.getter = std::move(getter);
    return t;
}

Tween TweenSystem::To(const TweenTarget& target, glm::vec4 to, float duration)
{
    const std::uint32_t slot = pool_->Create(TweenKind::Value);
    // fromFixed stays false, so the start value is read from the target when the tween starts, not
    // when it is created.
    TweenEntry& e = pool_->At(slot);
    e.target = target;
    e.to = to;
    e.duration = duration > 0.0f ? duration : 0.0f;
    return pool_->HandleOf(slot);
}

Tween TweenSystem::Move(Transform& transform, glm::vec3 to, float duration)
{
    return To(PositionTarget<true, -1>(transform), glm::vec4(to, 0.0f), duration);
}
Tween TweenSystem::MoveX(Transform& transform, float x, float duration)
{
    // The single coordinate goes into x whichever axis is meant; the template argument decides
    // where it is written.
    return To(PositionTarget<true, 0>(transform), glm::vec4(x, 0.0f, 0.0f, 0.0f), duration);
}
Tween TweenSystem::MoveY(Transform& transform, float y, float duration)
{
    return To(PositionTarget<true, 1>(transform), glm::vec4(y, 0.0f, 0.0f, 0.0f), duration);
}
Tween TweenSystem::MoveZ(Transform& transform, float z, float duration)
{
    return To(PositionTarget<true, 2>(transform), glm::vec4(z, 0.0f, 0.0f, 0.0f), duration);
}
Tween TweenSystem::LocalMove(Transform& transform, glm::vec3 to, float duration)
{
    return To(PositionTarget<false, -1>(transform), glm::vec4(to, 0.0f), duration);
}
Tween TweenSystem::LocalMoveX(Transform& transform, float x, float duration)
{
    return To(PositionTarget<false, 0>(transform), glm::vec4(x, 0.0f, 0.0f, 0.0f), duration);
}
Tween TweenSystem::LocalMoveY(Transform& transform, float y, float duration)
{
    return To(PositionTarget<false, 1>(transform), glm::vec4(y, 0.0f, 0.0f, 0.0f), duration);
}
Tween TweenSystem::LocalMoveZ(Transform& transform, float z, float duration)
{
    return To(PositionTarget<false, 2>(transform), glm::vec4(z, 0.0f, 0.0f, 0.0f), duration);
}

Tween TweenSystem::LocalScale(Transform& transform, glm::vec3 to, float duration)
{
    TweenTarget target;
    target.object = &transform;
    target.life = transform.Owner().LifeToken();
    target.hasLife = true;
    target.read = &ReadScale;
    target.write = &WriteScale;
    return To(target, glm::vec4(to, 0.0f), duration);
}

// Tweens the angle in degrees instead of blending two rotations, so full turns are kept: 720
// degrees is at 360 halfway through a linear ease.
Tween TweenSystem::RotateBy(Transform& transform, glm::vec3 localAxis, float degrees, float duration)
{
    const std::uint32_t slot = pool_->Create(TweenKind::Rotation);
    TweenEntry& e = pool_->At(slot);
    e.target.object = &transform;
    e.target.life = transform.Owner().LifeToken();
    e.target.hasLife = true;
    // angleAxis needs a unit axis. One too short to normalise falls back to the local y axis,
    // which avoids dividing by zero.
    const float length = glm::length(localAxis);
    e.axis = length > 1e-6f ? localAxis / length : glm::vec3(0.0f, 1.0f, 0.0f);
    e.from = glm::vec4(0.0f);
    e.to = glm::vec4(degrees, 0.0f, 0.0f, 0.0f);
    e.fromFixed = true;
    e.duration = duration > 0.0f ? duration : 0.0f;
    return pool_->HandleOf(slot);
}

Sequence TweenSystem::CreateSequence()
{
    const std::uint32_t slot = pool_->Create(TweenKind::Sequence);
    // Built directly because HandleOf returns a plain Tween, which lacks the calls for placing
    // children.
    return Sequence(pool_, slot, pool_->At(slot).generation);
}

// A tween that writes nothing and just takes up time. Its completion callback still runs, and in a
// sequence it counts with its full length.
Tween TweenSystem::Delay(float seconds)
{
    const std::uint32_t slot = pool_->Create(TweenKind::Delay);
    pool_->At(slot).duration = seconds > 0.0f ? seconds : 0.0f;
    return pool_->HandleOf(slot);
}

// Matches by address, so for the transform tweens the target is the Transform itself, not its
// owner. Tweens made from a setter have no target and are not reached.
int TweenSystem::KillTweensOf(const void* target, bool complete) { return pool_->KillTargets(target, complete); }
void TweenSystem::KillAll(bool complete) { pool_->KillAll(complete); }
std::size_t TweenSystem::ActiveCount() const { return pool_->ActiveCount(); }
void TweenSystem::AdvanceTweens(float delta) { pool_->Advance(delta); }
// Ends the tweens without completing them, so their callbacks do not run.
void TweenSystem::Shutdown() { pool_->Clear(); }

} // namespace Engine
