#pragma once
// What a routine waits for: `co_await Wait::Seconds(0.5f);`. Every wait resumes on a later frame
// than the one it began in (a wait of 0 seconds included), except waiting on a routine that has
// already ended, which goes straight on.
//
//   NextFrame   stage 5 of the next frame
//   Seconds(s)  stage 5 of the first later frame whose scaled time reaches begin + s
//   EndOfFrame  stage 8 of this frame (of the next one when begun during stage 8)
//   Until(p)    stage 5 of the first later frame on which p() holds (asked once per frame)
//   While(p)    the same with the condition negated
//   Custom(w)   stage 5 of the first later frame on which w->KeepWaiting() is false
//   For(h)      as soon as routine h ends or is stopped; at once if it is not running
#include <functional>
#include <memory>

#include "engine/core/CustomWait.h"
#include "engine/core/RoutineHandle.h"

namespace Engine {

class Wait {
public:
    enum class Kind { NextFrame, Seconds, EndOfFrame, Until, Custom, Routine };

    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    static Wait Seconds(float seconds);
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    static Wait Until(std::function<bool()> predicate);
    static Wait While(std::function<bool()> predicate);
    static Wait Custom(std::shared_ptr<CustomWait> wait);
    static Wait For(RoutineHandle routine);

    Kind GetKind() const { return kind_; }
    float GetSeconds() const { return seconds_; }
    const std::function<bool()>& Predicate() const { return predicate_; }
    CustomWait* CustomObject() const { return custom_.get(); }
    const RoutineHandle& Target() const { return routine_; }

private:
    explicit Wait(Kind kind) : kind_(kind) {}

    Kind kind_;
    float seconds_ = 0.0f;
    std::function<bool()> predicate_;
    std::shared_ptr<CustomWait> custom_;
    RoutineHandle routine_;
};

} // namespace Engine
