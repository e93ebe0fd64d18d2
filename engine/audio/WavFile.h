#pragma once
// Reading and writing WAV files. Reads integer PCM (8, 16, 24, 32 bit) and float PCM (32, 64 bit),
// plain or "extensible", mono or stereo; other sample rates are resampled to 44.1 kHz. Writes
// 16-bit PCM. A missing or malformed file is logged as a warning and gives no clip.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

class WavFile {
public:
    // The clip is named `name`, or after the file's stem when `name` is empty.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path, std::string name = {});
    // `source` names the bytes in log lines.
    static std::shared_ptr<const AudioClip> Parse(std::span<const std::uint8_t> bytes, std::string name,
                                                  const std::string& source);
    // Returns false (and logs a warning) when the file cannot be written.
    static bool Save(const AudioClip& clip, const std::filesystem::path& path);
};

} // namespace Engine
