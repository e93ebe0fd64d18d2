#pragma once
// An allocation-free tween target: a pointer to the thing written, its life token and two plain
// functions that read and write its value as a vec4 (a float uses x, a vec2 x and y, and so on).
// Engine modules describe their targets this way (transforms here, UI rectangles, panel groups and
// graphics in engine/ui); game code usually goes through those helpers or a setter tween.
#include <memory>

#include <glm/vec4.hpp>

namespace Engine {

struct TweenTarget {
    // What is written; also the key of TweenSystem::KillTweensOf.
    void* object = nullptr;
    // The tween stops by itself (no completion callback) once this expires; empty: never.
    std::weak_ptr<const void> life;
    bool hasLife = false;
    // Read when the tween starts (after its delay), to take the start value.
    glm::vec4 (*read)(const void* object) = nullptr;
    void (*write)(void* object, const glm::vec4& value) = nullptr;
};

} // namespace Engine
