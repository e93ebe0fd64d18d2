#pragma once
// Keeps its object on a bone of the footballer's active clothing: the first descendant named
// Bone of the model's active child on the "Clothing" layer, at Offset in the bone's space (the
// back number and name printed on the shirt move with the chest). Late tick (stage 6b, after the
// animator has posed the bones).
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Code::Game::Character {

class BoneAttachment : public Engine::Component {
public:
    std::string Bone = "Chest";
    glm::vec3 Offset{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Set by the scene assembly: the footballer model whose variants carry the bone.
    void AssignModel(Engine::SceneObject* model) { model_ = model; }

    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "BoneAttachment"; }

private:
    Engine::Handle<Engine::SceneObject> model_;
};

} // namespace Code::Game::Character
