/*
 * Each late tick, copies the pose of a named bone in the active clothing onto this object.
 */
#include "game/character/BoneAttachment.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

namespace Code::Game::Character {

void BoneAttachment::OnLateUpdate()
{
    Engine::SceneObject* model = model_.Get();
    if (!model) return;
    static const int clothing = Engine::Layers::Index("Clothing");
    for (std::size_t i = 0; i < model->ChildCount(); ++i) {
        Engine::SceneObject& variant = model->Child(i);
        // The first active clothing child that has the bone wins; one without it is passed over.
        // If none matches, the object keeps its last pose.
        if (variant.Layer() != clothing || !variant.ActiveSelf()) continue;
        Engine::SceneObject* bone = variant.FindDescendant(Bone);
        if (!bone) continue;
        const Engine::Transform& b = bone->GetTransform();
        GetTransform().SetPosition(b.TransformPoint(Offset));
        GetTransform().SetRotation(b.Rotation() * Rotation);
        return;
    }
}

} // namespace Code::Game::Character
