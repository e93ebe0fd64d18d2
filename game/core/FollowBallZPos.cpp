/*
 * Rewrites only the z of its object's world position; without a ball the object stays where it is.
 */
#include "game/core/FollowBallZPos.h"

#include "engine/core/SceneObject.h"

namespace Code::Game {

void FollowBallZPos::OnUpdate()
{
    Engine::SceneObject* followed = ball.Get();
    if (!followed) return;
    glm::vec3 position = GetTransform().Position();
    position.z = followed->GetTransform().Position().z + kAhead;
    GetTransform().SetPosition(position);
}

} // namespace Code::Game
