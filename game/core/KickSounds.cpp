/*
 * Each method fetches the audio controller and hands it one of its own clips, the first two as
 * bounce effects and the last as a cheer.
 */
#include "game/core/KickSounds.h"

#include "game/core/AudioController.h"

namespace Code::Game {

void KickSounds::Kick()
{
    AudioController& audio = AudioController::Instance();
    audio.PlayBounceEffect(audio.Kick);
}

void KickSounds::GrassHit()
{
    AudioController& audio = AudioController::Instance();
    audio.PlayBounceEffect(audio.GrassHit);
}

void KickSounds::Cheer()
{
    AudioController& audio = AudioController::Instance();
    audio.PlayCheerEffect(audio.Cheer);
}

} // namespace Code::Game
