#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/platform/SystemFonts.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiFontAtlas.h"

namespace Engine::UI {
namespace {

// Latin with the extended letters names use, general punctuation, the euro sign, arrows, stars
// and check marks.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x2039, 0x203A, 0x20AC,
                           0x20AC, 0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0};

} // namespace

std::string UiFonts::RegularPath()
{
    // Looked up once per process; an empty result is kept as well.
    static const std::string path = SystemFonts::Find("DejaVu Sans", "Book", SystemFonts::DejaVuPackage);
    return path;
}

std::string UiFonts::BoldPath()
{
    static const std::string path = SystemFonts::Find("DejaVu Sans", "Bold", SystemFonts::DejaVuPackage);
    return path.empty() ? RegularPath() : path;
}

std::span<const unsigned char> UiFonts::FileBytes(bool bold) { return FontMetrics::Get(bold).FileBytes(); }

ImFont* UiFonts::AddTo(ImFontAtlas& atlas, bool bold, float size, ImFontConfig config, const ImWchar* ranges)
{
    const std::span<const unsigned char> bytes = FileBytes(bold);
    if (bytes.empty()) return nullptr;
    // The bytes are the measuring face's, kept for the program; the atlas takes a copy of its own,
    // which it holds until its input is cleared.
    config.FontDataOwnedByAtlas = false;
    // The atlas only reads the file, though its call takes it as writable.
    return atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), size,
                                      &config, ranges);
}

bool UiFonts::InstallIntoImGui()
{
    if (!ImGui::GetCurrentContext()) {
        Log::Warning("UI fonts: no ImGui context to install into");
        return false;
    }
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (atlas.Fonts.empty()) atlas.AddFontDefault(); // ImGui's own windows keep their small font
    // The texture as tall as its glyphs reach, not rounded up to a power of two (empty rows were
    // most of a megabyte on the device).
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    ImFont* regular = AddTo(atlas, false, kAtlasSize, config, kRanges);
    ImFont* bold = AddTo(atlas, true, kAtlasSize, config, kRanges);
    if (!regular) {
        Log::Warning("UI fonts: font files not found; the built-in font is used");
        return false;
    }
    UiFontAtlas::Set(regular, bold ? bold : regular);
    return true;
}

} // namespace Engine::UI
