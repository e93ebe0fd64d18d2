/*
 * Counts a time-out down by the frame delta at each poll and asks the predicate only while time is
 * left. The clock is held by address, so it must outlive the wait.
 */
#include "game/base/WaitForDone.h"

#include <cassert>
#include <utility>

#include "engine/core/Scene.h"

namespace Code::Game::Base {

namespace {

const Engine::GameTime& CurrentTime()
{
    Engine::Scene* scene = Engine::Scene::Current();
    assert(scene && "WaitForDone needs a live scene");
    return scene->Time();
}

} // namespace

WaitForDone::WaitForDone(float timeout, std::function<bool()> predicate)
    : WaitForDone(timeout, std::move(predicate), CurrentTime())
{}

WaitForDone::WaitForDone(float timeout, std::function<bool()> predicate, const Engine::GameTime& time)
    : _predicate(std::move(predicate)), _timeout(timeout), time_(&time)
{}

bool WaitForDone::WaitForDoneProcess()
{
    _timeout -= time_->FrameDelta();
    if (_timeout <= 0.0f) return true;
    // An empty predicate never ends the wait early; the time-out then does.
    return _predicate && _predicate();
}

} // namespace Code::Game::Base
