/*
 * Turns play and stop calls into channel commands for the scene's AudioSystem, while keeping
 * enough state here to tell whether the sound still runs. Play copies the clip and the loop flag
 * into sounding_ and soundingLoops_, so later changes to clip_ or loop_ leave the running sound
 * alone. Questions about playback go to the mixer when there is a device and a channel, and
 * otherwise to the start time and clip length. Every Play that gets past its checks, and every
 * Stop, ends in RecordCall.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

AudioSystem* AudioSource::System() const { return GetScene().GetSystem<AudioSystem>(); }

double AudioSource::Now() const { return GetScene().Time().UnscaledTime(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    clip_ = std::move(clip);
    if (AudioSystem* system = System()) system->Prepare(clip_);
}

void AudioSource::SetVolume(float volume)
{
    // The finite check is needed because std::clamp hands NaN straight through; infinity lands on
    // 0 here, not on 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (AudioSystem* system = System(); system && channel_ >= 0) system->SetChannelVolume(channel_, volume_);
}

void AudioSource::Play()
{
    if (!clip_) {
        Log::Warning("Audio source " + Object().Name() + " has no clip to play");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Audio source " + Object().Name() + " is disabled and cannot play " + clip_->Name());
        return;
    }
    // Asked before sounding_ and startedAt_ are overwritten, since IsPlaying judges the old sound
    // by them.
    const bool cutOff = IsPlaying();
    sounding_ = clip_;
    soundingLoops_ = loop_;
    startedAt_ = Now();
    if (AudioSystem* system = System()) {
        // The channel is kept across stops, so a restart replaces the old sound on the same
        // channel.
        if (channel_ < 0) channel_ = system->AcquireChannel();
        system->StartChannel(channel_, sounding_, soundingLoops_, volume_);
    }
    RecordCall(true, cutOff, sounding_.get());
}

void AudioSource::Stop()
{
    // Must come before the halt: afterwards a device would report the channel idle and the event
    // would lose that a sound was cut.
    const bool wasPlaying = IsPlaying();
    if (AudioSystem* system = System(); system && channel_ >= 0) system->HaltChannel(channel_);
    // Recorded before sounding_ is cleared, because SetClip may have changed clip_ since the last
    // Play.
    RecordCall(false, wasPlaying, sounding_ ? sounding_.get() : clip_.get());
    sounding_.reset();
}

bool AudioSource::IsPlaying() const
{
    if (!sounding_) return false;
    if (AudioSystem* system = System(); system && system->HasDevice() && channel_ >= 0)
        return system->ChannelPlaying(channel_);
    // A 0.5 s clip started at 2.0 s counts as playing up to, but not including, 2.5 s; a loop has
    // no end.
    return soundingLoops_ || Now() - startedAt_ < sounding_->Length();
}

double AudioSource::PlaybackTime() const
{
    if (!IsPlaying()) return 0.0;
    const double elapsed = Now() - startedAt_;
    const double length = sounding_->Length();
    // 2.5 s into a 1 s loop gives 0.5; the length check keeps fmod from dividing by zero.
    return soundingLoops_ && length > 0.0 ? std::fmod(elapsed, length) : elapsed;
}

void AudioSource::RecordCall(bool play, bool wasPlaying, const AudioClip* clip) const
{
    AudioSystem* system = System();
    if (!system || !system->Recording()) return;
    const GameTime& time = GetScene().Time();
    AudioEvent event;
    event.kind = play ? AudioEvent::Kind::Play : AudioEvent::Kind::Stop;
    event.source = Object().Name();
    if (clip) event.clip = clip->Name();
    event.frame = time.FrameCount();
    event.time = time.Time();
    event.unscaledTime = time.UnscaledTime();
    event.loop = play && soundingLoops_;
    event.volume = volume_;
    event.wasPlaying = wasPlaying;
    system->Record(event);
}

void AudioSource::Describe(nlohmann::json& out) const
{
    out["clip"] = clip_ ? nlohmann::json(clip_->Name()) : nlohmann::json(nullptr);
    out["playing"] = IsPlaying();
    out["loop"] = loop_;
    out["volume"] = volume_;
}

void AudioSource::OnDisable()
{
    // A source that is already quiet records no Stop; the reset below still lets go of a clip that
    // ended by itself.
    if (IsPlaying()) Stop();
    sounding_.reset();
}

void AudioSource::OnDestroy()
{
    if (AudioSystem* system = System(); system && channel_ >= 0) system->ReleaseChannel(channel_);
    channel_ = -1;
}

} // namespace Engine
