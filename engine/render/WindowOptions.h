#pragma once
// How the game window opens.
#include <string>

#include "engine/render/Image.h"

namespace Engine {

struct WindowOptions {
    std::string title = "Kick";
    int width = 540; // window pixels; portrait like a phone
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool highDpi = true;
    bool vsync = true;
    int frameCap = 120;  // frames per second at most; 0: no cap
    bool hidden = false; // benchmarks and tools
    Image icon;          // shown by the window manager; none when empty
    int msaaSamples = 4; // multisampled edges of the window's picture (and so of its captures); 0: off
    // A software rasteriser (Mesa's llvmpipe, say) fills every sample on the processor, which
    // halves its frame rate, so it draws without multisampled edges unless this is set.
    bool msaaOnSoftware = false;
};

} // namespace Engine
