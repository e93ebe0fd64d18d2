/*
 * Draws a popup word by index from Words, with the current scene's random or one the caller passes
 * in.
 */
#include "game/timedtap/TimedTapModel.h"

#include <cassert>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace Code::Game::TimedTap {

std::string TimedTapModel::GetRandomLine() const
{
    Engine::Scene* scene = Engine::Scene::Current();
    assert(scene && "GetRandomLine needs a live scene");
    return GetRandomLine(scene->GetRandom());
}

std::string TimedTapModel::GetRandomLine(Engine::Random& random) const
{
    // Returning here keeps an empty list away from the index, where size - 1 would be -1.
    if (Words.empty()) return {};
    const int index = random.Range(0, static_cast<int>(Words.size()) - 1);
    return Words[static_cast<std::size_t>(index)];
}

} // namespace Code::Game::TimedTap
