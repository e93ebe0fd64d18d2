/*
 * Builds the Wait values: each factory picks a kind and fills the field that goes with it; no
 * predicate is asked here.
 */
#include "engine/core/Wait.h"

#include <utility>

namespace Engine {

Wait Wait::Seconds(float seconds)
{
    Wait w(Kind::Seconds);
    w.seconds_ = seconds;
    return w;
}

Wait Wait::Until(std::function<bool()> predicate)
{
    Wait w(Kind::Until);
    w.predicate_ = std::move(predicate);
    return w;
}

Wait Wait::While(std::function<bool()> predicate)
{
    // Has no kind of its own: GetKind reports Until.
    return Until([p = std::move(predicate)] { return !p(); });
}

Wait Wait::Custom(std::shared_ptr<CustomWait> wait)
{
    Wait w(Kind::Custom);
    w.custom_ = std::move(wait);
    return w;
}

Wait Wait::For(RoutineHandle routine)
{
    Wait w(Kind::Routine);
    w.routine_ = routine;
    return w;
}

} // namespace Engine
