/*
 * Turns the tuning file into a LoopTuning that starts out complete and is then overwritten value
 * by value. Load reads the file and passes its text to Parse, which takes each section through
 * Section and each number through ReadNumber. Problems are logged as warnings and never stop the
 * load, so callers get a usable tuning even from an unreadable file or broken JSON.
 */
#include "content/screens/LoopTuning.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Content {

namespace {

using Json = nlohmann::json;

// Built on first use and shared: the constructor copies it, and Text() looks here for keys that
// are gone from a tuning's own map.
const std::map<std::string, std::string>& Defaults()
{
    static const std::map<std::string, std::string> texts{
        {"kick", "KICK!"},
        {"kickHint", ""},
        {"power", "POWER"},
        {"bounce", "BOUNCE"},
        {"level", "LEVEL"},
        {"kit", "KIT"},
        {"ball", "BALL"},
        {"card", "CARD"},
        {"distance", "DISTANCE"},
        {"steerHint", "HOLD AND SLIDE TO STEER"},
        {"best", "BEST"},
        {"reward", "REWARD"},
        {"runTitle", "NICE KICK!"},
        {"goalTitle", "GOAL!"},
        {"scoreX2", "SCORE x2"},
        {"retry", "RETRY"},
        {"settings", "SETTINGS"},
        {"music", "MUSIC"},
        {"sound", "SOUND"},
        {"haptics", "VIBRATION"},
        {"mainMenu", "MAIN MENU"},
        {"playerId", "PLAYER ID"},
        {"saveProblem", "PROGRESS CANNOT BE SAVED - FREE SOME DISK SPACE"},
        {"daily", "DAILY"},
        {"dailyRefused", "NO KICKS OF THE DAY LEFT - THREE MORE TOMORROW"},
        {"kickKeyHint", "SPACE"},
        {"kickPadHint", "A"},
        {"steerKeyHint", "\u2039 \u203A TO STEER"}};
    return texts;
}

// Leaves `out` alone when the key is missing or not a number, so the default already in it
// survives. A number out of range is clamped and logged: a "scale" of 2.0 becomes 1.5.
void ReadNumber(const Json& section, const char* key, float& out, float low, float high, const std::string& source)
{
    const auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_number()) {
        Engine::Log::Warning(source + ": \"" + key + "\" is not a number; the default is kept");
        return;
    }
    // The comparison below is between floats, so rounding from the file's double does not set off
    // the warning.
    const float value = it->get<float>();
    out = std::clamp(value, low, high);
    if (out != value)
        Engine::Log::Warning(source + ": \"" + key + "\" is outside " + std::to_string(low) + " to " +
                             std::to_string(high) + "; it is clamped");
}

// The result refers into `document` or to the static empty object, so the document must outlive
// it.
const Json& Section(const Json& document, const char* key, const std::string& source)
{
    static const Json empty = Json::object();
    const auto it = document.find(key);
    if (it == document.end()) return empty;
    if (!it->is_object()) {
        Engine::Log::Warning(source + ": \"" + key + "\" is not an object; its defaults are kept");
        return empty;
    }
    return *it;
}

} // namespace

LoopTuning::LoopTuning() : texts(Defaults()) {}

// An unknown key gives an empty string and adds nothing to the map. The reference may point into
// `texts`, so it must not be kept longer than the tuning.
const std::string& LoopTuning::Text(const std::string& key) const
{
    if (const auto it = texts.find(key); it != texts.end()) return it->second;
    static const std::string empty;
    const auto fallback = Defaults().find(key);
    return fallback != Defaults().end() ? fallback->second : empty;
}

LoopTuning LoopTuning::Load(const std::filesystem::path& contentFolder)
{
    const std::filesystem::path file = contentFolder / kFileName;
    std::ifstream in(file);
    if (!in) {
        Engine::Log::Warning("Loop screens: " + file.string() + " cannot be read; the default texts are used");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

LoopTuning LoopTuning::Parse(const std::string& text, const std::string& source)
{
    LoopTuning tuning;
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Log::Warning(source + " is not a JSON object; the defaults are used");
        return tuning;
    }
    // Keys without a default are stored too, and an empty string in the file replaces the default
    // caption.
    for (const auto& [key, value] : Section(document, "texts", source).items()) {
        if (value.is_string())
            tuning.texts[key] = value.get<std::string>();
        else
            Engine::Log::Warning(source + ": text \"" + key + "\" is not a string; the default is kept");
    }
    const Json& pulse = Section(document, "tapPulse", source);
    ReadNumber(pulse, "scale", tuning.tapPulseScale, 1.0f, 1.5f, source);
    ReadNumber(pulse, "seconds", tuning.tapPulseSeconds, 0.1f, 5.0f, source);
    const Json& volumes = Section(document, "volumes", source);
    ReadNumber(volumes, "music", tuning.musicVolume, 0.0f, 1.0f, source);
    ReadNumber(volumes, "effects", tuning.effectsVolume, 0.0f, 1.0f, source);
    ReadNumber(volumes, "cheer", tuning.cheerVolume, 0.0f, 1.0f, source);
    return tuning;
}

} // namespace Content
