/*
 * Measures text from the advances in a TrueType file, read through stb_truetype. The constructor
 * loads a face and stores its metrics for a height of one pixel, so Advance and Width only
 * multiply by the wanted size. Without a usable file a fixed advance stands in, and measuring
 * still works.
 */
#include "engine/ui/FontMetrics.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/Utf8.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace Engine::UI {

struct FontMetrics::Face {
    // stb_truetype keeps a pointer into these bytes, so they must stay unchanged for as long as
    // info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0.0f; // per pixel of height
};

namespace {

// The whole file in a buffer of its exact size (it is kept for the program).
std::vector<unsigned char> ReadFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (path.empty()) return bytes;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return bytes;
    const long size = std::ftell(file.get());
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return bytes;
    bytes.resize(static_cast<std::size_t>(size));
    // Cuts the buffer to what was really read if the read came up short.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

} // namespace

const FontMetrics& FontMetrics::Get(bool bold)
{
    // The first call builds both faces, whichever is asked for.
    static const FontMetrics regular(false);
    static const FontMetrics boldFace(true);
    return bold ? boldFace : regular;
}

FontMetrics::FontMetrics(bool bold)
{
    // Static, so that face_ stays valid after the constructor returns.
    static Face faces[2];
    Face& face = faces[bold ? 1 : 0];
    face.data = ReadFile(bold ? UiFonts::BoldPath() : UiFonts::RegularPath());
    if (!face.data.empty() &&
        stbtt_InitFont(&face.info, face.data.data(), stbtt_GetFontOffsetForIndex(face.data.data(), 0))) {
        face.scale = stbtt_ScaleForPixelHeight(&face.info, 1.0f);
        int ascent = 0;
        int descent = 0;
        int gap = 0;
        stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
        ascent_ = static_cast<float>(ascent) * face.scale;
        face_ = &face;
        loaded_ = true;
    } else {
        Log::Warning(std::string("UI font not found; text is measured with a fixed advance (") +
                     (bold ? "bold" : "regular") + ")");
    }
    // Must come last: RawAdvance uses loaded_, face_ and the scale set above.
    for (char32_t c = 0; c < 128; ++c) ascii_[c] = RawAdvance(c);
}

std::span<const unsigned char> FontMetrics::FileBytes() const
{
    if (!loaded_) return {};
    return face_->data;
}

float FontMetrics::RawAdvance(char32_t cp) const
{
    // Control characters such as a newline take no width.
    if (cp < 0x20) return 0.0f;
    // At size 20 this makes each character 11 wide.
    if (!loaded_) return 0.55f;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(cp), &advance, &bearing);
    return static_cast<float>(advance) * face_->scale;
}

float FontMetrics::Advance(char32_t cp, float size) const { return (cp < 128 ? ascii_[cp] : RawAdvance(cp)) * size; }

float FontMetrics::Width(std::string_view utf8, float size) const
{
    float w = 0.0f;
    // Utf8::Next moves pos forward, so the loop has no step of its own. Advances are simply
    // summed, without kerning.
    for (std::size_t pos = 0; pos < utf8.size();) w += Advance(Utf8::Next(utf8, pos), size);
    return w;
}

} // namespace Engine::UI
