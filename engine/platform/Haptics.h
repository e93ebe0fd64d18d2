#pragma once
// Haptic feedback: a heavy impact pulse behind a global on/off switch (the player's setting).
// Every pulse made while the switch is on is counted. With AttachGameControllers() (the window
// build), each pulse also rumbles the game controllers that are plugged in; without it (headless)
// nothing touches SDL. Main thread only.
#include <memory>

namespace Engine {

class Haptics {
public:
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    // One short, strong pulse (a kick, the ball's first bounce). Nothing when the switch is off.
    void HeavyImpact();
    int PulseCount() const { return pulses_; }

    // Starts SDL's game-controller support (never video). False, with a log line, when it cannot.
    bool AttachGameControllers();
    bool GameControllersAttached() const;

private:
    class Rumble;
    std::unique_ptr<Rumble> rumble_;
    bool enabled_ = true;
    int pulses_ = 0;
};

} // namespace Engine
