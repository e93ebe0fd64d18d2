#pragma once
// Music and sound effects. Placeholder: the audio owner builds it.
#include <string_view>

#include "game/base/Singleton.h"

namespace Code::Game {

class AudioController : public Base::Singleton<AudioController> {
public:
    // Called once by the controller's creation hook: starts the music if the profile allows it.
    void Initialize() {}

    std::string_view TypeName() const override { return "AudioController"; }
};

} // namespace Code::Game
