/*
 * Counts impact pulses and, once controllers are attached, rumbles each pad SDL reports.
 * HeavyImpact checks the switch, adds to the count and passes the pulse to Rumble, which exists
 * only after AttachGameControllers has succeeded; while it is null, no SDL call is made here.
 * Rumble owns the opened pads and refreshes that list before it rumbles them.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr Uint16 HeavyLowFrequency = 0xFFFF;
constexpr Uint16 HeavyHighFrequency = 0xC000;
constexpr Uint32 HeavyDurationMs = 120;

} // namespace

// The game-controller subsystem and the controllers opened for rumbling.
class Haptics::Rumble {
public:
    bool Start()
    {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("Haptics: no game-controller support: ") + SDL_GetError());
            return false;
        }
        started_ = true;
        return true;
    }

    ~Rumble()
    {
        // Pads are closed before the subsystem that serves them quits; started_ keeps a failed
        // Start from being matched by a quit.
        for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool Started() const { return started_; }

    void Pulse()
    {
        RefreshPads();
        for (SDL_GameController* pad : pads_)
            SDL_GameControllerRumble(pad, HeavyLowFrequency, HeavyHighFrequency, HeavyDurationMs);
    }

private:
    // Pads come and go; pulses are rare, so the list is brought up to date at each one.
    void RefreshPads()
    {
        SDL_GameControllerUpdate();
        std::erase_if(pads_, [](SDL_GameController* pad) {
            if (SDL_GameControllerGetAttached(pad)) return false;
            SDL_GameControllerClose(pad);
            return true;
        });
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (!SDL_IsGameController(index)) continue;
            // An index can shift when a device is unplugged, while the instance id stays with the
            // device, so the id tells whether a pad is already open.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
            const bool known = std::any_of(pads_.begin(), pads_.end(), [id](SDL_GameController* pad) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
            });
            if (known) continue;
            if (SDL_GameController* pad = SDL_GameControllerOpen(index)) pads_.push_back(pad);
        }
    }

    bool started_ = false;
    std::vector<SDL_GameController*> pads_;
};

Haptics::Haptics() = default;

Haptics::~Haptics() = default;

void Haptics::HeavyImpact()
{
    if (!enabled_) return;
    ++pulses_;
    if (rumble_) rumble_->Pulse();
}

bool Haptics::AttachGameControllers()
{
    if (rumble_) return true;
    // Kept local until Start succeeds, so a failure leaves rumble_ null and a later call tries
    // again.
    auto rumble = std::make_unique<Rumble>();
    if (!rumble->Start()) return false;
    rumble_ = std::move(rumble);
    return true;
}

bool Haptics::GameControllersAttached() const { return rumble_ != nullptr; }

} // namespace Engine
