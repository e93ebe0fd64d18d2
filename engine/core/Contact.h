#pragma once
// What a collision or trigger callback learns about the contact's other side.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

namespace Engine {

class SceneObject;

struct Contact {
    Handle<SceneObject> other; // the other object (may be gone by the time a routine reads it)
    int otherLayer = 0;        // layer index of the other object (Layers::Name to read it)
    std::string otherName;
    glm::vec3 point{0.0f}; // world contact point (trigger: the other's position)
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace Engine
