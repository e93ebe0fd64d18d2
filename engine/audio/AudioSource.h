#pragma once
// A component that plays one clip at a time on a mixer channel of its own (taken from the scene's
// AudioSystem at its first Play, given back when the component is destroyed).
//
//   Play()    starts the clip from its beginning; a Play while it sounds cuts it off and restarts.
//   Stop()    silences it at once.
//   IsPlaying the clip is sounding: until it ends, or until Stop; always while looping. Sounds run
//             on the unscaled clock, like the sound card: a time scale of 0 does not hold them.
// Disabling the component or deactivating its object stops the sound. Without an AudioSystem in
// the scene a source still keeps its state (IsPlaying) and plays nothing.
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Component {
public:
    // The clip the next Play starts; a sound already playing goes on until then.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    // Applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // 0 (silent) to 1 (the clip as made); applies at once, to a sound already playing too.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds since the sounding clip started (wrapped when looping); 0 when nothing plays.
    double PlaybackTime() const;

    std::string_view TypeName() const override { return "AudioSource"; }
    void Describe(nlohmann::json& out) const override;

    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    void RecordCall(bool play, bool wasPlaying, const AudioClip* clip) const;
    double Now() const;

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioClip> sounding_; // the clip of the last Play, until Stop
    double startedAt_ = 0.0;                    // unscaled time of the last Play
    bool soundingLoops_ = false;
    bool loop_ = false;
    float volume_ = 1.0f;
    int channel_ = -1;
};

} // namespace Engine
