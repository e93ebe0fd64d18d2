#pragma once
// Internal to engine/ui: advance widths of the UI's two faces, read from the font files with
// stb_truetype, so text is measured identically with and without a window. Sizes are pixel
// heights like the ImGui atlas uses (line height = size). Without the files, a fixed 0.55 em
// advance stands in.
#include <span>
#include <string_view>

namespace Engine::UI {

class FontMetrics {
public:
    static const FontMetrics& Get(bool bold);

    float Advance(char32_t codePoint, float size) const;
    float Width(std::string_view utf8, float size) const;
    // Distance from the top of a line to the baseline.
    float Ascent(float size) const { return ascent_ * size; }
    bool FromFile() const { return loaded_; }
    // The font file as read (empty without it); it lives as long as the program.
    std::span<const unsigned char> FileBytes() const;

private:
    explicit FontMetrics(bool bold);
    float RawAdvance(char32_t codePoint) const;

    struct Face;
    Face* face_ = nullptr; // owned by the static instance, lives for the program
    bool loaded_ = false;
    float ascent_ = 0.8f;
    float ascii_[128] = {};
};

} // namespace Engine::UI
