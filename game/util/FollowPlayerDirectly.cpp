/*
 * Copies the ball's position to its own object at each update, leaving rotation and scale alone.
 */
#include "game/util/FollowPlayerDirectly.h"

#include "game/parabola/Ball.h"

namespace Code::Game::Util {

void FollowPlayerDirectly::OnUpdate()
{
    GetTransform().SetPosition(Parabola::Ball::Instance().GetTransform().Position());
}

} // namespace Code::Game::Util
