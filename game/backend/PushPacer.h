#pragma once
// Paces one kind of push to the backend (the statistics, or the user data). At most one push of a
// kind is in flight, so the service can never apply an older one after a newer one, and pushes of a
// kind start at least `spacing` apart, so bursts of saves (a name typed letter by letter) stay
// inside the service's request rate. A save that may not push at once makes the push owed; the
// owner sends it, with the values of the latest save, as soon as Due() says so.
//
// Clock: the real (steady) clock, since it paces network traffic, not game time. Main thread only.
#include <chrono>

namespace Code::Game {

class PushPacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit PushPacer(Clock::duration spacing) : spacing_(spacing) {}

    // A save wants to push. True: send now (then call Sent). False: the push is owed.
    bool Ask(Clock::time_point now)
    {
        if (CanSend(now)) return true;
        owed_ = true;
        return false;
    }
    void Sent(Clock::time_point now)
    {
        inFlight_ = true;
        owed_ = false;
        lastSent_ = now;
        everSent_ = true;
    }
    void Answered() { inFlight_ = false; }
    // An owed push may go now.
    bool Due(Clock::time_point now) const { return owed_ && CanSend(now); }
    bool Owed() const { return owed_; }
    bool InFlight() const { return inFlight_; }
    // Forgets an owed push (the login is gone; nothing more is sent this run).
    void Drop() { owed_ = false; }

private:
    bool CanSend(Clock::time_point now) const { return !inFlight_ && (!everSent_ || now - lastSent_ >= spacing_); }

    Clock::duration spacing_;
    Clock::time_point lastSent_{};
    bool inFlight_ = false;
    bool owed_ = false;
    bool everSent_ = false;
};

} // namespace Code::Game
