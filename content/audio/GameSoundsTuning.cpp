/*
 * Turns the JSON tuning into a struct that starts out holding the defaults. Each part of the
 * document is wrapped in a reader that overwrites a field only when its key holds a number, so a
 * broken or partial file still yields a full set of values. Loading a file goes through the same
 * path once the text has parsed.
 */
#include "content/audio/GameSoundsTuning.h"

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Content {
namespace {

using nlohmann::json;

// Keeps a pointer into the document rather than a copy, so the document must outlive it.
class Section {
public:
    Section(const json& document, std::string name) : name_(std::move(name))
    {
        // The const operator[] needs an existing key, hence contains() first. Without one, values_
        // stays null and Read leaves the default.
        if (!document.contains(name_)) return;
        if (document[name_].is_object())
            values_ = &document[name_];
        else
            Engine::Log::Warning("Sound tuning \"" + name_ + "\" is not an object; using the built-in values");
    }

    template <class T>
    void Read(const char* key, T& value, T low, T high) const
    {
        if (!values_ || !values_->contains(key)) return;
        const json& v = (*values_)[key];
        const std::string where = "Sound tuning " + name_ + "." + key;
        if (!v.is_number()) {
            Engine::Log::Warning(where + " is not a number; keeping " + std::to_string(value));
            return;
        }
        const double read = v.get<double>();
        // Clamps in double before the cast, so a huge number cannot overflow T: a tempo of 200
        // becomes 160 with a warning. Whole-number fields lose their fraction silently, 36.7
        // voices giving 36.
        const double clamped = std::clamp(read, static_cast<double>(low), static_cast<double>(high));
        if (clamped != read)
            Engine::Log::Warning(where + " = " + std::to_string(read) + " is out of range; using " +
                                 std::to_string(clamped));
        value = static_cast<T>(clamped);
    }

private:
    std::string name_;
    const json* values_ = nullptr;
};

void ReadLevel(const Section& s, const char* key, float& value) { s.Read(key, value, 0.0f, 2.0f); }
// The ceiling just below 0 dB keeps the peak under full scale.
void ReadPeak(const Section& s, float& value) { s.Read("peakDb", value, -24.0f, -0.1f); }

} // namespace

GameSoundsTuning GameSoundsTuning::FromJson(const json& document)
{
    GameSoundsTuning t;
    if (!document.is_object()) {
        Engine::Log::Warning("Sound tuning is not a JSON object; using the built-in sounds");
        return t;
    }

    const Section music(document, "music");
    music.Read("tempo", t.music.tempo, 120.0, 160.0);
    ReadPeak(music, t.music.peakDb);
    ReadLevel(music, "drums", t.music.drums);
    ReadLevel(music, "bass", t.music.bass);
    ReadLevel(music, "chords", t.music.chords);
    ReadLevel(music, "pad", t.music.pad);
    ReadLevel(music, "lead", t.music.lead);
    ReadLevel(music, "reverb", t.music.reverb);
    music.Read("duck", t.music.duck, 0.0f, 0.8f);

    const Section kick(document, "kick");
    ReadPeak(kick, t.kick.peakDb);
    kick.Read("length", t.kick.length, 0.15f, 1.0f);
    kick.Read("thumpStartHz", t.kick.thumpStartHz, 60.0f, 400.0f);
    // The two pitches are clamped separately, so the end may lie above the start.
    kick.Read("thumpEndHz", t.kick.thumpEndHz, 30.0f, 150.0f);
    ReadLevel(kick, "thump", t.kick.thump);
    ReadLevel(kick, "click", t.kick.click);
    ReadLevel(kick, "slap", t.kick.slap);
    ReadLevel(kick, "noise", t.kick.noise);

    const Section grass(document, "grassHit");
    ReadPeak(grass, t.grassHit.peakDb);
    grass.Read("length", t.grassHit.length, 0.15f, 1.0f);
    grass.Read("thudHz", t.grassHit.thudHz, 30.0f, 150.0f);
    ReadLevel(grass, "thud", t.grassHit.thud);
    ReadLevel(grass, "noise", t.grassHit.noise);
    ReadLevel(grass, "rustle", t.grassHit.rustle);

    const Section cheer(document, "cheer");
    ReadPeak(cheer, t.cheer.peakDb);
    cheer.Read("length", t.cheer.length, 1.5f, 6.0f);
    cheer.Read("voices", t.cheer.voices, 0, 96);
    cheer.Read("claps", t.cheer.claps, 0, 300);
    cheer.Read("whistles", t.cheer.whistles, 0, 6);
    ReadLevel(cheer, "roar", t.cheer.roar);
    ReadLevel(cheer, "shouts", t.cheer.shouts);
    ReadLevel(cheer, "clapping", t.cheer.clapping);
    // Numbers pass through double, which holds whole numbers exactly up to 2^53, so whole seeds up
    // to this limit arrive unchanged.
    cheer.Read("seed", t.cheer.seed, std::uint64_t{0}, std::uint64_t{1} << 52);
    return t;
}

GameSoundsTuning GameSoundsTuning::Load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) {
        Engine::Log::Warning("Sound tuning " + file.string() + " could not be read; using the built-in sounds");
        return {};
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, which has to
    // be tested before use.
    const json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        Engine::Log::Warning("Sound tuning " + file.string() + " is not valid JSON; using the built-in sounds");
        return {};
    }
    return FromJson(document);
}

} // namespace Content
