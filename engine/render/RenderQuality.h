#pragma once
// Quality knobs of the window renderer. The defaults keep a 540 × 960 frame comfortably fast on
// a software rasteriser.
namespace Engine {

struct RenderQuality {
    bool shadows = true;
    int shadowMapSize = 1024;     // texels per side
    float shadowDistance = 60.0f; // world units in front of the camera the shadow map covers
    int shadowFilterTaps = 4;     // 1 (hard) or 4 (soft edges)
    // The screen's static opaque renderers and sky are kept from frame to frame while nothing about
    // them changes, and only what moves is drawn over them (the same picture, at a fraction of the
    // cost while the camera holds still).
    bool keepStillWorld = true;
};

} // namespace Engine
