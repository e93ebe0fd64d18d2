#pragma once
// The designer's values of the loop's screens, read from "data/ui/loop.json" in the content
// folder: every caption the screens show, the breathing of the kick button and the volumes of the
// music, the effects and the cheer. Every value has a default; a missing file or key keeps it, a
// value of the wrong type is logged and keeps the default.
#include <filesystem>
#include <map>
#include <string>

namespace Content {

struct LoopTuning {
    static constexpr const char* kFileName = "data/ui/loop.json"; // under the content folder

    // Caption by key ("kick", "retry", ...); Text() falls back to the default captions.
    std::map<std::string, std::string> texts;
    float tapPulseScale = 1.07f;
    float tapPulseSeconds = 0.6f;
    float musicVolume = 0.55f;
    float effectsVolume = 0.9f;
    float cheerVolume = 0.8f;

    LoopTuning();
    const std::string& Text(const std::string& key) const;

    static LoopTuning Load(const std::filesystem::path& contentFolder);
    static LoopTuning Parse(const std::string& text, const std::string& source);
};

} // namespace Content
