#pragma once
// The game's icon, painted by code: a football on a mown pitch in a rounded square. The window
// shows it, and the build writes it as the PNG the desktop entry names.
#include "engine/render/Image.h"

namespace App {

class GameIcon {
public:
    // A `size` x `size` RGBA picture, transparent outside the rounded square.
    static Engine::Image Paint(int size);
};

} // namespace App
