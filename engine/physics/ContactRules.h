#pragma once
// Internal to engine/physics: how two touching surfaces combine, installed into Bullet's global
// contact callbacks when a world is made. Bounciness and friction are the average of the two
// sides; contacts on a mesh's inner edges are smoothed so a rolling ball does not hop at seams.
namespace Engine::detail {

void InstallContactRules();

} // namespace Engine::detail
