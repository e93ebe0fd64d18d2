/*
 * Bakes a font once into a coverage-only glyph atlas and turns UTF-8 strings into textured quads
 * measured in lines of text. The constructor fills the ImGui atlas, hands the pixels over to a
 * Texture and drops ImGui's copy, keeping the glyph metrics. Layout then reads those metrics to
 * append quads whose UVs point into that texture, and GlyphsSphere bounds the quads in the world.
 */
#include "engine/render/WorldTextFont.h"

#include <algorithm>
#include <filesystem>

#include <imgui.h>

#include "engine/ui/UiFonts.h"

namespace Engine {
namespace {

constexpr float kBakeSize = 48.0f;

// One code point from UTF-8 at s (before end); malformed bytes read as U+FFFD, one byte each.
unsigned int DecodeUtf8(const char*& s, const char* end)
{
    const auto lead = static_cast<unsigned char>(*s++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0 || lead >= 0xf8) return 0xfffd;
    // Keeps the payload bits of the lead byte: E2 82 AC gives 2, then 130, then 8364, which is
    // U+20AC.
    unsigned int c = lead & (0x3fu >> extra);
    // A second pointer leaves s just past the lead when the sequence is cut short, so the next
    // call resumes at the byte after it.
    const char* p = s;
    for (int i = 0; i < extra; ++i, ++p) {
        if (p >= end || (static_cast<unsigned char>(*p) & 0xc0) != 0x80) return 0xfffd;
        c = (c << 6) | (static_cast<unsigned char>(*p) & 0x3fu);
    }
    s = p;
    return c > 0x10ffff ? 0xfffd : c;
}

} // namespace

struct WorldTextFont::Impl {
    ImFontAtlas atlas;
    ImFont* font = nullptr;
};

WorldTextFont::WorldTextFont() : impl_(std::make_unique<Impl>())
{
    impl_->atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight; // as tall as the glyphs reach
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    for (const bool bold : {true, false}) {
        impl_->font = UI::UiFonts::AddTo(impl_->atlas, bold, kBakeSize, config, impl_->atlas.GetGlyphRangesDefault());
        if (impl_->font) break;
    }
    if (!impl_->font) {
        fallback_ = true;
        impl_->font = impl_->atlas.AddFontDefault();
    }
    unsigned char* alpha = nullptr;
    int width = 0, height = 0;
    impl_->atlas.GetTexDataAsAlpha8(&alpha, &width, &height);
    // Kept as the coverage alone, one byte a texel, as the device takes it.
    Image image(width, height, 1);
    // The pixels belong to the atlas, so they are copied before ClearTexData frees them.
    std::copy_n(alpha, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), image.Data());
    impl_->atlas.ClearTexData();
    impl_->atlas.ClearInputData(); // the copy of the font file: the atlas is never baked again
    TextureSettings settings{TextureFilter::Mipmapped, TextureWrap::Clamp};
    settings.coverageOnly = true;
    atlas_ = std::make_shared<Texture>(std::move(image), settings, "WorldTextAtlas");
}

WorldTextFont::~WorldTextFont() = default;

BoundingSphere GlyphsSphere(const std::vector<GlyphQuad>& glyphs, glm::vec3 anchor, glm::vec3 right, glm::vec3 up,
                            float margin)
{
    if (glyphs.empty()) return {anchor, 0.0f};
    glm::vec2 low = glyphs.front().bottomLeft, high = glyphs.front().topRight;
    for (const GlyphQuad& g : glyphs) {
        low = glm::min(low, glm::min(g.bottomLeft, g.topRight));
        high = glm::max(high, glm::max(g.bottomLeft, g.topRight));
    }
    low -= glm::vec2(margin);
    high += glm::vec2(margin);
    const glm::vec2 centre = (low + high) * 0.5f, half = (high - low) * 0.5f;
    // Adding the two half extents never falls short of a corner, even if right and up are not
    // perpendicular: a 2 by 1 box with unit axes gets 1.5 where 1.12 would do.
    return {anchor + right * centre.x + up * centre.y, glm::length(right * half.x) + glm::length(up * half.y)};
}

float WorldTextFont::Layout(std::string_view utf8, TextAlign align, std::vector<GlyphQuad>& out) const
{
    const ImFont& font = *impl_->font;
    const float scale = 1.0f / font.FontSize;
    const char* const end = utf8.data() + utf8.size();

    // Takes its pointer by value so that s stays at the line's start, and decodes just as the loop
    // below does, so the width agrees with the pen's travel.
    auto lineWidth = [&](const char* from) {
        float width = 0.0f;
        while (from < end && *from != '\n') {
            const unsigned int c = DecodeUtf8(from, end);
            if (const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(c <= 0xffff ? c : 0xfffd)))
                width += g->AdvanceX * scale;
        }
        return width;
    };

    int lines = 1;
    for (char c : utf8) lines += c == '\n' ? 1 : 0;
    // Centres the block on y = 0: the tops of two lines lie at 1 and 0, so the text spans 1 to -1.
    float top = static_cast<float>(lines) * 0.5f;
    float widest = 0.0f;
    const char* s = utf8.data();
    while (true) {
        const float width = lineWidth(s);
        widest = std::max(widest, width);
        float pen = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -width * 0.5f : -width;
        while (s < end && *s != '\n') {
            const unsigned int c = DecodeUtf8(s, end);
            const ImFontGlyph* g = font.FindGlyph(static_cast<ImWchar>(c <= 0xffff ? c : 0xfffd));
            if (!g) continue;
            if (g->Visible)
                out.push_back({{pen + g->X0 * scale, top - g->Y1 * scale},
                               {pen + g->X1 * scale, top - g->Y0 * scale},
                               {g->U0, g->V0},
                               {g->U1, g->V1}});
            pen += g->AdvanceX * scale;
        }
        if (s >= end) break;
        ++s; // the newline
        top -= 1.0f;
    }
    return widest;
}

} // namespace Engine
