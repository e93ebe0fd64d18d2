/*
 * Reads hex colour texts into channels from 0 to 1 and blends colours; Shade is a Mix towards
 * white or black.
 */
#include "content/custom/HexColor.h"

#include <algorithm>

namespace Content {

namespace {

int Digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<glm::vec4> HexColor::Parse(std::string_view text)
{
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The accepted lengths are odd, so after '#' the digits come in whole pairs and text[i + 1]
    // exists. "#ff8000" gives 1, 0.502, 0 and keeps the preset alpha of 1.
    for (std::size_t i = 1, c = 0; i + 1 < text.size() + 1 && i < text.size(); i += 2, ++c) {
        const int hi = Digit(text[i]), lo = Digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

glm::vec4 HexColor::Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

glm::vec4 HexColor::Shade(glm::vec4 color, float amount)
{
    // The target carries the colour's own alpha, so mixing leaves it unchanged.
    const glm::vec4 target =
        amount >= 0.0f ? glm::vec4(1.0f, 1.0f, 1.0f, color.a) : glm::vec4(0.0f, 0.0f, 0.0f, color.a);
    return Mix(color, target, std::abs(amount));
}

} // namespace Content
