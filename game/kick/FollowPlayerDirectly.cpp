/*
 * Each update moves this object to the position of the Ball singleton.
 */
#include "game/kick/FollowPlayerDirectly.h"

#include "game/kick/Ball.h"

namespace Code::Game::Util {

void FollowPlayerDirectly::OnUpdate()
{
    GetTransform().SetPosition(Parabola::Ball::Instance().GetTransform().Position());
}

} // namespace Code::Game::Util
