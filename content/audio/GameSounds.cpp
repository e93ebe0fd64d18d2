/*
 * Renders the four clips on three threads at once and hands them back together, falling back to
 * one thread when the system refuses more. Loading reads the tuning first; starting in the
 * background wraps the same rendering in a future.
 */
#include "content/audio/GameSounds.h"

#include <future>
#include <system_error>

#include "content/audio/CheerSound.h"
#include "content/audio/GrassHitSound.h"
#include "content/audio/KickSound.h"
#include "content/audio/MusicLoop.h"
#include "engine/core/Log.h"

namespace Content {
namespace {

using ClipPtr = std::shared_ptr<const Engine::AudioClip>;

GameSounds::Clips CreateInTurn(const GameSoundsTuning& t)
{
    return {MusicLoop::Render(t.music), KickSound::Render(t.kick), GrassHitSound::Render(t.grassHit),
            CheerSound::Render(t.cheer)};
}

} // namespace

GameSounds::Clips GameSounds::Create(const GameSoundsTuning& tuning)
{
    try {
        // The music and the cheer take longest; each gets a thread, the short ones share this one.
        std::future<ClipPtr> music = std::async(std::launch::async, [&] { return MusicLoop::Render(tuning.music); });
        // Both lambdas hold tuning by reference. That works because a future from std::async waits
        // in its destructor, so even when this second launch throws, the music thread ends before
        // the catch block runs.
        std::future<ClipPtr> cheer = std::async(std::launch::async, [&] { return CheerSound::Render(tuning.cheer); });
        Clips clips;
        clips.kick = KickSound::Render(tuning.kick);
        clips.grassHit = GrassHitSound::Render(tuning.grassHit);
        clips.music = music.get();
        clips.cheer = cheer.get();
        return clips;
    } catch (const std::system_error& e) {
        Engine::Log::Warning(std::string("Sounds are made one after the other: ") + e.what());
        return CreateInTurn(tuning);
    }
}

std::future<GameSounds::Clips> GameSounds::StartCreating(GameSoundsTuning tuning)
{
    auto work = [t = std::move(tuning)] { return Create(t); };
    try {
        // Passes a copy, so work is still whole for the deferred launch below, which runs on
        // whichever thread first calls get().
        return std::async(std::launch::async, work);
    } catch (const std::system_error& e) {
        Engine::Log::Warning(std::string("Sounds are made when first needed: ") + e.what());
        return std::async(std::launch::deferred, std::move(work));
    }
}

GameSounds::Clips GameSounds::Load(const std::filesystem::path& contentFolder)
{
    return Create(GameSoundsTuning::Load(contentFolder / GameSoundsTuning::kFileName));
}

} // namespace Content
