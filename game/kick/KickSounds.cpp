/*
 * The three kick sound calls have empty bodies, so nothing plays.
 */
#include "game/kick/KickSounds.h"

#include "game/ui/AudioController.h"

namespace Code::Game {

void KickSounds::Kick() {}

void KickSounds::GrassHit() {}

void KickSounds::Cheer() {}

} // namespace Code::Game
