/*
 * Every update writes the identity rotation locally first and in world space second, so the world
 * write decides.
 */
#include "game/util/IgnoreParentRotation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Code::Game::Util {

void IgnoreParentRotation::OnUpdate()
{
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    GetTransform().SetLocalRotation(identity);
    GetTransform().SetRotation(identity);
}

} // namespace Code::Game::Util
