#pragma once
// The path of one kick: the ball's position every kStepsPerSample fixed steps (0.1 s) from the
// first fixed step of the kick, with the fingerprint of the field it was kicked on and the
// distance it reached. Its text form is compact (a few KB for a long kick): a small JSON object
// whose "path" is the positions in hundredths of a unit, each as the change from the one before,
// in zigzag variable-length bytes, base64. Decoding checks everything and refuses what it cannot
// trust with a reason; At() never allocates (the replay reads it every frame).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace Code::Game::Ghost {

struct GhostPath {
    static constexpr int kVersion = 1;
    static constexpr int kStepsPerSample = 5;
    static constexpr double kSampleSeconds = 0.1;    // kStepsPerSample fixed steps of 0.02 s
    static constexpr std::size_t kMaxSamples = 3000; // five minutes of flight and roll
    static constexpr float kUnitsPerStep = 100.0f;   // positions kept in hundredths of a unit

    std::uint64_t field = 0; // the fingerprint of the field the kick was made on
    float distance = 0.0f;   // how far down the field the ball stopped
    std::string date;        // the day of a kick of the day ("" for the normal game)
    std::vector<glm::vec3> samples;

    bool Empty() const { return samples.empty(); }
    // Seconds from the first sample to the last.
    double Duration() const;
    // The position `seconds` after the kick, between the two samples around it; the last sample
    // once the path has ended. Empty paths answer (0, 0, 0).
    glm::vec3 At(double seconds) const;

    std::string Encode() const;
    // The path in `text`, or nothing with `problem` saying why (not JSON, another version, a
    // damaged or oversized path).
    static std::optional<GhostPath> Decode(std::string_view text, std::string& problem);
};

} // namespace Code::Game::Ghost
