#pragma once
// A wait for staged routines: ends on the first frame on which the predicate holds, or on the first
// frame on which the summed scaled frame time reaches the time-out, whichever comes first.
//
//   co_await Engine::Wait::Custom(std::make_shared<WaitForDone>(5.0f, [] { return Ready(); }));
//
// The scheduler polls it once per frame (stage 5), from the frame after the wait began. A poll that
// runs out of time does not call the predicate, so the resumed routine must test the condition
// itself if it needs to know which way the wait ended.
#include <functional>

#include "engine/core/CustomWait.h"

namespace Engine {
class GameTime;
}

namespace Code::Game::Base {

class WaitForDone : public Engine::CustomWait {
public:
    // Counts down with the current scene's scaled frame delta.
    WaitForDone(float timeout, std::function<bool()> predicate);
    WaitForDone(float timeout, std::function<bool()> predicate, const Engine::GameTime& time);

    bool KeepWaiting() override { return !WaitForDoneProcess(); }
    float RemainingTime() const { return _timeout; }

private:
    // One poll: true when the wait is over.
    bool WaitForDoneProcess();

    std::function<bool()> _predicate;
    float _timeout;
    const Engine::GameTime* time_;
};

} // namespace Code::Game::Base
