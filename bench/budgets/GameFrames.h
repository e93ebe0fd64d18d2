#pragma once
// The game's own figures, measured in this process: drawn menu and flight frames in a window, and
// the update of a headless game whose ball has streamed N segments.
#include <cstdint>

#include "UiFigures.h"

namespace Budgets {

struct DrawnFrame {
    double meanMs = -1.0; // wall clock, from the event pump to the end of the swap
    double p99Ms = -1.0;
    double cpuMs = -1.0; // processor time of all the process's threads (the rasteriser's too), a frame
    // Means over the measured frames (the card's footballer, say, is not filmed every frame).
    double drawCalls = 0.0;
    double triangles = 0.0;
    double shadowCasters = 0.0;
    double shadowCastersDrawn = 0.0; // of them, those whose shadow can land in view
    double keptWorld = 0.0;          // share of frames drawn over the kept picture of the still world
    double keptWorldRedrawn = 0.0;   // its pixels drawn again a frame, where moving shadows fall
    UiFigures ui;                    // what the UI layer fills, a frame
};

struct DrawnFrames {
    bool windowOpened = false;
    DrawnFrame menu;
    DrawnFrame flight;
};

// msaaSamples: the window's multisampled edges (the game's default unless given); the figures are
// taken over menuFrames frames of the main menu and flightFrames frames of the ball's flight.
DrawnFrames MeasureDrawnFrames(int msaaSamples = -1, int menuFrames = 300, int flightFrames = 240);

struct StreamedUpdate {
    int streamed = 0; // segments the ball has passed
    int alive = 0;    // segments under the world holder afterwards
    double meanMs = 0.0;
    double p99Ms = 0.0;
    double rssMib = 0.0;       // resident memory once streamed
    double kbPerSegment = 0.0; // growth of resident memory over the last nine tenths of the field
};

StreamedUpdate MeasureStreamedUpdate(int segments);

} // namespace Budgets
