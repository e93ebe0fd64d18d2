#pragma once
// The designer's knobs for the game's synthesised sounds, read from "data/audio/sounds.json" in
// the content folder. Every value has a default (the shipped sound); a missing file or key keeps
// it, a value of the wrong type or out of range is logged and replaced or clamped.
#include <cstdint>
#include <filesystem>

#include <nlohmann/json_fwd.hpp>

namespace Content {

struct GameSoundsTuning {
    static constexpr const char* kFileName = "data/audio/sounds.json"; // under the content folder

    struct Music {
        double tempo = 128.0; // beats per minute; 8 bars of 4/4, so 15 s at 128
        float peakDb = -1.5f;
        float drums = 1.0f; // level multipliers of the parts, 0..2
        float bass = 1.0f;
        float chords = 1.0f;
        float pad = 1.0f;
        float lead = 1.0f;
        float reverb = 1.0f;
        float duck = 0.3f; // how far the bass and chords dip under each kick drum, 0..0.8
    };
    struct Kick {
        float peakDb = -1.0f;
        float length = 0.4f;         // seconds
        float thumpStartHz = 190.0f; // the low sweep of the ball's thump
        float thumpEndHz = 58.0f;
        float thump = 1.0f; // level multipliers, 0..2
        float click = 1.0f;
        float slap = 1.0f;
        float noise = 1.0f;
    };
    struct GrassHit {
        float peakDb = -3.0f;
        float length = 0.45f;
        float thudHz = 58.0f;
        float thud = 1.0f;
        float noise = 1.0f;
        float rustle = 1.0f;
    };
    struct Cheer {
        float peakDb = -3.0f;
        float length = 3.2f; // seconds, rise and fade included
        int voices = 36;     // shouting fans
        int claps = 70;
        int whistles = 2;
        float roar = 1.0f; // level multipliers, 0..2
        float shouts = 1.0f;
        float clapping = 1.0f;
        std::uint64_t seed = 11; // another seed gives another crowd
    };

    Music music;
    Kick kick;
    GrassHit grassHit;
    Cheer cheer;

    static GameSoundsTuning Load(const std::filesystem::path& file);
    static GameSoundsTuning FromJson(const nlohmann::json& document);
};

} // namespace Content
