#pragma once
// A field-like test load: segments of about 50 static props each (pitch tile, boards, goals with
// nets, cones, a dune) laid end to end along +z, like the streamed field of a long run.
#include "engine/core/Scene.h"

namespace Engine::Bench {

constexpr float kSegmentLength = 120.0f;
constexpr int kObjectsPerSegment = 50;

// Adds `count` segments and a main camera at the start of the field looking down it.
void BuildField(Scene& scene, int count);

} // namespace Engine::Bench
